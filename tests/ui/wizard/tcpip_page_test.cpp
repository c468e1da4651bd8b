// The TCP/IP page as a person uses it: clicking into and typing in the twenty octet
// fields, moving with ".", Tab and Shift+Tab, the default mask, and the checks Next makes.
#include <QApplication>

#include "person.h"
#include "rules/ip_address.h"
#include "rules/wizard_rules.h"
#include "wizard_fixture.h"

namespace wizard_test {
namespace {

using namespace monitor;
using ui_test::Click;
using ui_test::Press;
using ui_test::Type;

// The tests begin on the TCP/IP page of a new profile with the static address chosen. They use
// real clicks and keys, because moving on, selecting and padding all depend on which field has the
// focus.
class TcpIpPageTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startForm());
        newProfile();
        ASSERT_EQ(page(), kPageName);
        ASSERT_TRUE(Click(wizard().ProfileSet_ProfileName));
        ASSERT_TRUE(Type("Addr"));
        ASSERT_TRUE(Click(form->c.Img_Next));
        ASSERT_EQ(page(), kPageTcpIp);
        ASSERT_TRUE(Click(wizard().tcpip.Rdb_StaticIP));
    }
    // Positions count from 1 to 4 as a person would, the array from 0. There is no range check, so
    // position + 1 must not be asked for at the fourth field.
    QLineEdit *field(AddressKind address, int position)
    {
        return form->c.ipPanels[static_cast<int>(address)].fields[position - 1];
    }
    // A click into the field, then the keys.
    void clickAndType(QLineEdit *f, const QString &keys)
    {
        ASSERT_TRUE(Click(f));
        QCoreApplication::processEvents(); // the click's selection follows the caret
        ASSERT_TRUE(Type(keys));
    }
    // Each address typed in its first field, "." between the octets.
    void typeAddresses(const std::array<QString, 5> &addresses)
    {
        // The index is the panel number: address, mask, gateway, then the two DNS servers. An
        // empty text is skipped without a click. That matters for the mask, because a click there
        // after an address has been typed would fill in the default mask.
        for (size_t p = 0; p < addresses.size(); ++p)
            if (!addresses[p].isEmpty())
                clickAndType(form->c.ipPanels[p].fields[0], addresses[p]);
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Gives an empty text when nothing was shown, which matches "" in the case tables.
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }
};

// One row types keys into one field and states the field's text, the last message and the focus
// afterwards. Rows at position 4 need movesOn false, since no field of that address follows.
struct TypingCase {
    AddressKind address;
    int position;
    const char *keys;
    const char *text;    // the field afterwards
    const char *message; // "" for none
    bool movesOn;        // the next field of the address has the focus
};

TEST_F(TcpIpPageTest, TypingFollowsTheOctetRules)
{
    const char *loopback = kLoopbackMessage;
    const TypingCase cases[] = {
        {AddressKind::IpAddress, 1, "192", "192", "", true},
        {AddressKind::IpAddress, 1, "224", "223", "224 is not a valid entry. Please specify a value between 1 and 223.",
         false},
        {AddressKind::IpAddress, 1, "127", "1", loopback, false},
        {AddressKind::Gateway, 1, "127", "1", loopback, false},
        {AddressKind::Dns1, 1, "127", "127", "", true},
        {AddressKind::IpAddress, 2, "256", "255", "256 is not a valid entry. Please specify a value between 0 and 255.",
         false},
        {AddressKind::SubnetMask, 1, "000", "00", "", false}, // the third 0 refused, silently
        {AddressKind::SubnetMask, 2, "000", "000", "", true},
        {AddressKind::IpAddress, 4, "255", "255", "", false},
        {AddressKind::IpAddress, 4, "2550", "255",
         "2550 is not a valid entry. Please specify a value between 0 and 255.", false},
        {AddressKind::IpAddress, 2, "1x .", "  1", "", true}, // written out on leaving
    };
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.keys);
        QLineEdit *f = field(c.address, c.position);
        messages.clear();
        clickAndType(f, c.keys);
        EXPECT_EQ(f->text(), c.text);
        EXPECT_EQ(lastMessage(), c.message);
        if (!messages.empty()) {
            EXPECT_EQ(messages.back().caption, "Error");
            EXPECT_EQ(messages.back().icon, MessageIcon::Warning);
        }
        EXPECT_EQ(focused(), c.movesOn ? field(c.address, c.position + 1) : f);
    }
}

// The digit 5 is allowed in all twenty fields, also as a first octet, and a single digit does not
// move the focus on. The field can therefore be read before Tab pads it. Had the click not
// selected the old value, the 5 would have been added to it.
TEST_F(TcpIpPageTest, RetypingAnyFieldReplacesItsValue)
{
    typeAddresses({"192.168.1.10", "255.255.255.0", "192.168.1.1", "1.2.3.4", "5.6.7.8"});
    for (int p = 0; p < kAddressCount; ++p) {
        for (int position = 1; position <= 4; ++position) {
            QLineEdit *f = field(static_cast<AddressKind>(p), position);
            SCOPED_TRACE(f->objectName().toStdString());
            clickAndType(f, "5");
            EXPECT_EQ(f->text(), "5");
            ASSERT_TRUE(Press(Qt::Key_Tab));
            EXPECT_EQ(f->text(), "  5") << "written out on leaving";
        }
    }
    // The list is not cleared in this test, so this also covers the typing of the five addresses
    // at the start.
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
}

TEST_F(TcpIpPageTest, DotTabAndShiftTabMoveAndSelectTheFieldEntered)
{
    // Tab goes to the next address, not the next octet: four Tabs once reached the mask.
    clickAndType(field(AddressKind::IpAddress, 1), "10");
    ASSERT_TRUE(Press(Qt::Key_Tab));
    EXPECT_EQ(focused(), field(AddressKind::SubnetMask, 1));
    ASSERT_TRUE(Type("255"));
    EXPECT_EQ(field(AddressKind::IpAddress, 1)->text(), " 10");
    EXPECT_EQ(field(AddressKind::SubnetMask, 1)->text(), "255");
    EXPECT_EQ(focused(), field(AddressKind::SubnetMask, 2)) << "three digits still advance";
    ASSERT_TRUE(Press(Qt::Key_Tab));
    EXPECT_EQ(focused(), field(AddressKind::Gateway, 1));

    // Shift+Tab goes back an address and selects, so a digit replaces the value.
    ASSERT_TRUE(Press(Qt::Key_Backtab, Qt::ShiftModifier));
    ASSERT_TRUE(Press(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(focused(), field(AddressKind::IpAddress, 1));
    ASSERT_TRUE(Type("3"));
    EXPECT_EQ(field(AddressKind::IpAddress, 1)->text(), "3");

    // "." enters the next field with its content selected: " 20" is replaced, not extended.
    ASSERT_TRUE(Type(".168"));
    EXPECT_EQ(field(AddressKind::IpAddress, 2)->text(), "168");
    EXPECT_EQ(focused(), field(AddressKind::IpAddress, 3));

    // Ctrl+A selects the whole field.
    ASSERT_TRUE(Click(field(AddressKind::IpAddress, 2)));
    ASSERT_TRUE(Press(Qt::Key_End));
    ASSERT_TRUE(Press(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(field(AddressKind::IpAddress, 2)->selectedText(), "168");
    ASSERT_TRUE(Type("4"));
    EXPECT_EQ(field(AddressKind::IpAddress, 2)->text(), "4");

    // Tab from the last field of an address goes on to the next address too.
    clickAndType(field(AddressKind::IpAddress, 4), "8");
    ASSERT_TRUE(Press(Qt::Key_Tab));
    EXPECT_EQ(focused(), field(AddressKind::SubnetMask, 1));

    // From the last address Tab leaves the address fields.
    clickAndType(field(AddressKind::Dns2, 2), "1");
    ASSERT_TRUE(Press(Qt::Key_Tab));
    for (const IpEntryPanel &panel : form->c.ipPanels)
        for (QLineEdit *octet : panel.fields)
            EXPECT_NE(focused(), octet) << ui_test::Describe(focused()).toStdString();
}

// The third digit of 192 already moves to the second field. The dot typed next must not move
// again, or the second field would be left empty and 168 would land in the third.
TEST_F(TcpIpPageTest, ADotAfterAFullFieldStaysInTheFieldItMovedTo)
{
    clickAndType(field(AddressKind::IpAddress, 1), "192.168.1.10");
    // The third octet was left with a dot and is padded to "  1"; the fourth still has the focus,
    // so it reads "10" without padding.
    const char *expected[] = {"192", "168", "  1", "10"};
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(field(AddressKind::IpAddress, position)->text(), expected[position - 1]);
}

// The dot leaves " 10" behind and enters an empty second field. The first Backspace moves back and
// puts the caret at the end without deleting; the second deletes the 0, which leaves " 1".
TEST_F(TcpIpPageTest, BackspaceInAnEmptyFieldGoesToThePreviousOne)
{
    QLineEdit *first = field(AddressKind::IpAddress, 1);
    clickAndType(first, "10.");
    ASSERT_EQ(focused(), field(AddressKind::IpAddress, 2));
    ASSERT_TRUE(Press(Qt::Key_Backspace));
    EXPECT_EQ(focused(), first);
    EXPECT_EQ(first->cursorPosition(), first->text().size());
    ASSERT_TRUE(Press(Qt::Key_Backspace));
    EXPECT_EQ(first->text(), " 1") << "a field with text deletes normally";
}

// One row types into a field and leaves it with Tab; after is the text then, message the last one
// shown.
struct LeavingCase {
    AddressKind address;
    int position;
    const char *typed;
    const char *after;
    const char *message;
};

TEST_F(TcpIpPageTest, LeavingAFieldWritesThreeCharacters)
{
    // A short value is padded on the left, and an empty field becomes "  0". A 0 in the first
    // octet of an address or gateway is raised to the lowest value allowed, 1, which stands
    // without padding.
    const LeavingCase cases[] = {
        {AddressKind::IpAddress, 2, "", "  0", ""},
        {AddressKind::IpAddress, 3, "7", "  7", ""},
        {AddressKind::Dns1, 1, "42", " 42", ""},
        {AddressKind::IpAddress, 1, "0", "1", "0 is not a valid entry. Please specify a value between 1 and 223."},
        {AddressKind::Gateway, 1, "5", "  5", ""},
        {AddressKind::Gateway, 1, "0", "1", "0 is not a valid entry. Please specify a value between 1 and 223."},
        {AddressKind::Gateway, 2, "", "  0", ""},
    };
    for (const LeavingCase &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        QLineEdit *f = field(c.address, c.position);
        clickAndType(f, c.typed);
        ASSERT_TRUE(Press(Qt::Key_Tab));
        EXPECT_EQ(f->text(), c.after);
        EXPECT_EQ(lastMessage(), c.message);
    }
}

TEST_F(TcpIpPageTest, ClickingTheMaskAfterAnAddressFillsTheDefaultMask)
{
    QLineEdit *mask2 = field(AddressKind::SubnetMask, 2);
    ASSERT_TRUE(Click(mask2));
    EXPECT_EQ(mask2->text(), "") << "no address typed yet";
    // The click above put the focus into the mask; switching to DHCP and back gives the second
    // half empty fields to start from.
    ASSERT_TRUE(Click(wizard().tcpip.Rdb_DHCP)); // empties the fields again
    ASSERT_TRUE(Click(wizard().tcpip.Rdb_StaticIP));
    clickAndType(field(AddressKind::IpAddress, 1), "10");
    ASSERT_TRUE(Click(mask2));
    QCoreApplication::processEvents();
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(field(AddressKind::SubnetMask, f)->text(), f < 4 ? "255" : "  0");
    EXPECT_EQ(mask2->selectedText(), "255");
}

// The expected messages in the order shown; an empty list means that Next goes on to the mode
// page.
struct ValidationCase {
    const char *address;
    const char *mask;
    std::vector<std::string> messages;
};

TEST_F(TcpIpPageTest, NextChecksTheAddressAgainstTheWholeMask)
{
    const ValidationCase cases[] = {
        {"192.168.1.5", "255.255.255.0", {}},
        {"10.255.1.1", "255.255.0.0", {}},
        {"192.168.1.130", "255.255.255.128", {}},
        {"10.1.2.3", "0.0.0.0", {kNetworkPortionMessage}},
        {"", "255.255.255.0", {kNoAddressMessage}},
        {"192.168.1.5", "", {kNoMaskMessage}},
        {"192.168.1.5", "255.0.255.0", {kInvalidMaskMessage}},
        {"192.168.1.5", "255.255.255.3", {kInvalidMaskMessage}},
        {"192.168.1.255", "255.255.255.0", {kInvalidAddressOrMaskMessage}},
        {"192.168.1.0", "255.255.255.0", {kHostPortionMessage}},
    };
    for (const ValidationCase &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.mask);
        ASSERT_TRUE(Click(wizard().tcpip.Rdb_DHCP)); // empties the fields
        ASSERT_TRUE(Click(wizard().tcpip.Rdb_StaticIP));
        typeAddresses({c.address, c.mask, "", "", ""});
        // Cleared after the typing, so that what is compared comes from Next alone.
        messages.clear();
        ASSERT_TRUE(Click(form->c.Img_Next));
        std::vector<std::string> shown;
        for (const ShownMessage &m : messages)
            shown.push_back(m.text.toStdString());
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(page(), c.messages.empty() ? kPageMode : kPageTcpIp);
        // An accepted address has moved the wizard on, and the next row needs the TCP/IP page
        // again.
        if (page() != kPageTcpIp) {
            ASSERT_TRUE(Click(form->c.Img_Back));
        }
    }
}

} // namespace
} // namespace wizard_test
