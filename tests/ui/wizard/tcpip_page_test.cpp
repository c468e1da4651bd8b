// The TCP/IP page: typing into and leaving the twenty octet fields, the default mask,
// and the address/mask checks Next makes.
#include <QApplication>
#include <QTest>

#include "profiles/ip_address.h"
#include "profiles/wizard_rules.h"
#include "wizard_fixture.h"

namespace wizard_test {
namespace {

using namespace monitor;

class TcpIpPageTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startForm());
        wizard().Profile_NewBtnClick();
        fillNamePage("Addr", BothBands);
        next();
        ASSERT_EQ(page(), kPageTcpIp);
        emit wizard().tcpip.Img_StaticIP->clicked();
    }
    QLineEdit *field(AddressKind address, int position)
    {
        return form->c.ipPanels[static_cast<int>(address)].fields[position - 1];
    }
    void type(QLineEdit *f, const QString &keys)
    {
        f->setFocus();
        QTest::keyClicks(f, keys);
        QCoreApplication::processEvents();
    }
    void leave(QLineEdit *f)
    {
        f->setFocus();
        field(AddressKind::Dns2, 4) == f ? field(AddressKind::Dns2, 3)->setFocus()
                                         : field(AddressKind::Dns2, 4)->setFocus();
        QCoreApplication::processEvents();
    }
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }
};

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
        {AddressKind::SubnetMask, 1, "000", "00", "", false},
        {AddressKind::SubnetMask, 2, "000", "000", "", true},
        {AddressKind::IpAddress, 4, "255", "255", "", false},
        {AddressKind::IpAddress, 4, "2550", "255", "", false},
        {AddressKind::IpAddress, 2, "1x .", "  1", "", true}, // written out on leaving
    };
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.keys);
        QLineEdit *f = field(c.address, c.position);
        f->clear();
        messages.clear();
        type(f, c.keys);
        EXPECT_EQ(f->text(), c.text);
        EXPECT_EQ(lastMessage(), c.message);
        if (!messages.empty()) {
            EXPECT_EQ(messages.back().caption, "Error");
            EXPECT_EQ(messages.back().icon, MessageIcon::Warning);
        }
        QWidget *expectedFocus = c.movesOn ? field(c.address, c.position + 1) : f;
        EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
        leave(f);
    }
}

TEST_F(TcpIpPageTest, BackspaceInAnEmptyFieldGoesToThePreviousOne)
{
    QLineEdit *first = field(AddressKind::IpAddress, 1);
    QLineEdit *second = field(AddressKind::IpAddress, 2);
    first->setText("10");
    second->setFocus();
    second->clear();
    QTest::keyClick(second, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(first->cursorPosition(), first->text().size());
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(first->text(), "1") << "a field with text deletes normally";
}

struct LeavingCase {
    AddressKind address;
    int position;
    const char *before;
    const char *after;
    const char *message;
};

TEST_F(TcpIpPageTest, LeavingAFieldWritesThreeCharacters)
{
    const LeavingCase cases[] = {
        {AddressKind::IpAddress, 2, "", "  0", ""},
        {AddressKind::SubnetMask, 3, "   ", "  0", ""},
        {AddressKind::IpAddress, 3, "7", "  7", ""},
        {AddressKind::Dns1, 1, "42", " 42", ""},
        {AddressKind::IpAddress, 1, "  0", "1", "0 is not a valid entry. Please specify a value between 1 and 223."},
        {AddressKind::Gateway, 1, "5", "  5", ""},
        {AddressKind::Gateway, 1, "  0", "  0", ""},
    };
    for (const LeavingCase &c : cases) {
        SCOPED_TRACE(c.before);
        messages.clear();
        QLineEdit *f = field(c.address, c.position);
        f->setText(c.before);
        leave(f);
        EXPECT_EQ(f->text(), c.after);
        EXPECT_EQ(lastMessage(), c.message);
    }
}

TEST_F(TcpIpPageTest, ClickingTheMaskAfterAnAddressFillsTheDefaultMask)
{
    QLineEdit *mask2 = field(AddressKind::SubnetMask, 2);
    QTest::mouseClick(mask2, Qt::LeftButton);
    EXPECT_EQ(mask2->text(), "") << "no address typed yet";
    field(AddressKind::IpAddress, 1)->setText("10");
    QTest::mouseClick(mask2, Qt::LeftButton);
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(field(AddressKind::SubnetMask, f)->text(), f < 4 ? "255" : "  0");
    EXPECT_EQ(mask2->selectedText(), "255");
}

struct ValidationCase {
    const char *address;
    const char *mask;
    std::vector<std::string> messages;
};

TEST_F(TcpIpPageTest, NextChecksTheAddressAndMask)
{
    const ValidationCase cases[] = {
        {"192.168.1.5", "255.255.255.0", {}},
        {"10.1.2.3", "0.0.0.0", {kNetworkPortionMessage}},
        {"", "255.255.255.0", {kNoAddressMessage}},
        {"192.168.1.5", "", {kNoMaskMessage}},
        {"192.168.1.5", "255.0.255.0", {kInvalidMaskMessage}},
        {"192.168.1.5", "255.255.255.3", {kInvalidMaskMessage}},
        {"255.255.255.255", "255.255.255.0", {kInvalidAddressOrMaskMessage}},
        {"0.0.0.5", "255.255.255.0", {kNetworkPortionMessage}},
        {"192.168.1.0", "255.255.255.0", {kHostPortionMessage}},
        {"0.0.0.0", "255.255.255.0", {kNetworkPortionMessage, kHostPortionMessage}},
    };
    for (const ValidationCase &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.mask);
        messages.clear();
        fillStaticAddress({c.address, c.mask, "", "", ""});
        next();
        std::vector<std::string> shown;
        for (const ShownMessage &m : messages)
            shown.push_back(m.text.toStdString());
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(page(), c.messages.empty() ? kPageMode : kPageTcpIp);
        if (page() != kPageTcpIp)
            back();
    }
}

} // namespace
} // namespace wizard_test
