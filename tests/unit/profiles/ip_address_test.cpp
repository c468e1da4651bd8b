#include "rules/ip_address.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rules/record_text.h"

namespace monitor {
namespace {

// The number is the octet's position within its address, counted from 1. It matters to the rules:
// the first address octet must lie in 1 to 223, later ones in 0 to 255, and the fourth has no next
// field to move to.
constexpr OctetField kIp1{AddressKind::IpAddress, 1};
constexpr OctetField kIp2{AddressKind::IpAddress, 2};
constexpr OctetField kMask1{AddressKind::SubnetMask, 1};
constexpr OctetField kMask4{AddressKind::SubnetMask, 4};
constexpr OctetField kGateway1{AddressKind::Gateway, 1};
constexpr OctetField kGateway3{AddressKind::Gateway, 3};
constexpr OctetField kDns1{AddressKind::Dns1, 1};
constexpr OctetField kDns2First{AddressKind::Dns2, 1};
constexpr OctetField kDns2Third{AddressKind::Dns2, 3};

std::string Above(const char *text, int min, int max)
{
    return std::string(text) + " is not a valid entry. Please specify a value between " + std::to_string(min) +
           " and " + std::to_string(max) + ".";
}
// Takes a number because a value below the range is reported without its blanks or extra zeros: "
// 0" and "000" are both named as 0.
std::string Below(int value, int min, int max) { return Above(std::to_string(value).c_str(), min, max); }

// Types the keys one by one into a field as the widget would, following each decision.
struct Typing {
    std::string text;
    std::vector<std::string> messages;
    // Holds the move of the last key only. A move asked for by an earlier key is overwritten, and
    // the helper goes on typing in the same field.
    FocusMove lastFocus = FocusMove::Stay;
};
// Only the text travels from one key to the next. The caret and selection keep their default
// values, with which digits are added at the end, so 1, 9, 2 builds "192".
Typing TypeKeys(OctetField field, const std::string &keys, std::string start = "")
{
    Typing typing;
    typing.text = std::move(start);
    for (char key : keys) {
        const OctetDecision d = OctetKeyPress(field, {typing.text}, key);
        // An empty text needs its own case, because size() - 1 would wrap around to a huge number.
        if (d.accept) // only backspace is left to the field
            typing.text = typing.text.substr(0, typing.text.empty() ? 0 : typing.text.size() - 1);
        if (d.setText)
            typing.text = d.text;
        if (!d.message.empty())
            typing.messages.push_back(d.message);
        typing.lastFocus = d.focus;
    }
    return typing;
}

TEST(CheckOctetRange, ResetsToTheViolatedBoundWithItsMessage)
{
    // The arguments run maximum, text, minimum.
    EXPECT_TRUE(CheckOctetRange(223, "192", 1).ok);
    const RangeCheck above = CheckOctetRange(223, "224", 1);
    EXPECT_FALSE(above.ok);
    EXPECT_EQ(above.resetText, "223");
    EXPECT_EQ(above.message, Above("224", 1, 223));
    // The blanks are ignored, so the text counts as 0, which is below 1, and the reset goes to the
    // lower bound.
    const RangeCheck below = CheckOctetRange(223, "  0", 1);
    EXPECT_EQ(below.resetText, "1");
    EXPECT_EQ(below.message, "0 is not a valid entry. Please specify a value between 1 and 223.");
}

TEST(OctetTyping, FirstAddressOctetFillsAndMovesOn)
{
    const Typing t = TypeKeys(kIp1, "192");
    EXPECT_EQ(t.text, "192");
    EXPECT_EQ(t.lastFocus, FocusMove::Next);
    EXPECT_TRUE(t.messages.empty());
    // A "." moves on before the field is full and is not added to the text.
    EXPECT_EQ(TypeKeys(kIp1, "10.").lastFocus, FocusMove::Next);
    EXPECT_EQ(TypeKeys(kIp1, "10.").text, "10");
    // The third digit of "192" has already moved the focus, so a "." typed out of habit arrives in
    // the second field. That field is empty and just entered, which the last member says, and the
    // key must not push the focus on to the third.
    OctetFieldState justEntered{"", -1, 0, -1, true};
    EXPECT_EQ(OctetKeyPress(kIp2, justEntered, '.').focus, FocusMove::Stay) << "192. stays in the second field";
}

TEST(OctetTyping, AboveTheRangeResetsWithTheMessage)
{
    // "22" passes, and the third digit makes 224, above 223. The field then holds three digits,
    // yet the focus stays so that the user sees the corrected value.
    const Typing t = TypeKeys(kIp1, "224");
    EXPECT_EQ(t.text, "223");
    ASSERT_EQ(t.messages.size(), 1u);
    EXPECT_EQ(t.messages[0], Above("224", 1, 223));
    EXPECT_EQ(t.lastFocus, FocusMove::Stay);
    // a fourth digit after three in a middle field fails the range check
    const Typing four = TypeKeys(kIp2, "5", "255");
    EXPECT_EQ(four.text, "255");
    EXPECT_EQ(four.messages, std::vector<std::string>{Above("2555", 0, 255)});
}

TEST(OctetTyping, LoopbackOnlyRefusedForAddressAndGateway)
{
    for (OctetField field : {kIp1, kGateway1}) {
        const Typing t = TypeKeys(field, "127");
        // 127 lies inside 1 to 223, so this is a check apart from the range check, with its own
        // message and a reset to "1".
        EXPECT_EQ(t.text, "1");
        EXPECT_EQ(t.messages, std::vector<std::string>{kLoopbackMessage});
    }
    for (OctetField field : {kDns1, kDns2First}) {
        const Typing t = TypeKeys(field, "127");
        EXPECT_EQ(t.text, "127");
        EXPECT_TRUE(t.messages.empty());
        EXPECT_EQ(t.lastFocus, FocusMove::Next);
    }
}

TEST(OctetTyping, ThreeZerosByField)
{
    const Typing mask1 = TypeKeys(kMask1, "000");
    EXPECT_EQ(mask1.text, "00") << "the third 0 is refused";
    EXPECT_TRUE(mask1.messages.empty()) << "without a message";
    EXPECT_EQ(mask1.lastFocus, FocusMove::Stay);
    EXPECT_EQ(TypeKeys(kMask4, "000").text, "000");
    EXPECT_EQ(TypeKeys(kGateway3, "000").text, "000");
    const Typing dns = TypeKeys(kDns1, "000");
    EXPECT_EQ(dns.text, "1");
    EXPECT_EQ(dns.messages, std::vector<std::string>{Below(0, 1, 223)});
}

TEST(OctetTyping, FourthFieldKeepsFocusAndSaysWhenADigitIsTooMany)
{
    // The field is full after "255", and the 9 makes 2559, above 255. The text falls back to
    // "255", and the message quotes what was typed.
    const Typing t = TypeKeys(kMask4, "2559");
    EXPECT_EQ(t.text, "255");
    EXPECT_EQ(t.messages, std::vector<std::string>{Above("2559", 0, 255)});
    EXPECT_EQ(t.lastFocus, FocusMove::Stay);
    EXPECT_EQ(TypeKeys(kMask4, "256").text, "255");
    // A fourth digit is not refused as such: 0012 is 12, which is in range, so it is taken.
    EXPECT_EQ(TypeKeys(kMask4, "0012").text, "12") << "leading zeros dropped";
    EXPECT_EQ(OctetKeyPress(kMask4, {""}, '.').focus, FocusMove::Stay);
}

TEST(OctetTyping, OtherCharactersAreSwallowed)
{
    // "/" and ":" are the neighbours of "0" and "9" in ASCII, so they catch a digit test that is
    // off by one at either end.
    for (char key : {' ', 'a', '-', '/', ':'}) {
        const OctetDecision d = OctetKeyPress(kIp2, {"1"}, key);
        // With neither flag set, the widget does not get the key and the text stays as it was.
        EXPECT_FALSE(d.accept || d.setText) << key;
        EXPECT_EQ(d.focus, FocusMove::Stay);
    }
}

// Where a digit lands: the selection, the caret, and never lost to the alignment blanks.
TEST(OctetTyping, ADigitReplacesTheSelectionOrGoesInAtTheCaret)
{
    struct Case {
        OctetField field;
        // The rows give the text, the start of the selection (-1 for none), its length and the
        // caret.
        OctetFieldState state;
        char key;
        const char *text;
        // The value is -1 where the decision sets no caret, as when the focus moves on or the
        // digit is refused.
        int caret;
        FocusMove focus;
        const char *message;
    };
    // Kept in a named string because the table stores only a pointer to its characters, which must
    // live until the loop ends.
    const std::string above = Above("259", 0, 255);
    // Two rows show the order of the steps. For "  1" with the caret at 0, the blanks go first and
    // the 5 lands before the 1, giving "51". For "255" with its last digit selected, the 9
    // replaces that digit, and the resulting 259 is then checked and reset to 255. The last row
    // replaces a whole text that was out of range, so only the new "9" counts.
    const Case cases[] = {
        {kIp2, {"  1", 0, 3, 3}, '5', "5", 1, FocusMove::Stay, ""},   // whole field selected
        {kIp2, {"  1", -1, 0, 3}, '5', "15", 2, FocusMove::Stay, ""}, // program's blanks give way
        {kIp2, {"  1", -1, 0, 0}, '5', "51", 1, FocusMove::Stay, ""}, // at the caret
        {kIp2, {"168", 0, 3, 0}, '1', "1", 1, FocusMove::Stay, ""},   // entered by "." or Tab
        {kIp2, {"25", -1, 0, 2}, '0', "250", -1, FocusMove::Next, ""},
        {kMask4, {"255", 2, 1, 3}, '9', "255", -1, FocusMove::Stay, above.c_str()}, // part selected
        {kIp1, {"224", 0, 3, 3}, '9', "9", 1, FocusMove::Stay, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state.text + " + " + c.key);
        const OctetDecision d = OctetKeyPress(c.field, c.state, c.key);
        EXPECT_TRUE(d.setText);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.caret, c.caret);
        EXPECT_EQ(d.focus, c.focus);
        EXPECT_EQ(d.message, c.message);
    }
}

TEST(OctetTyping, BackspaceInAnEmptyLaterFieldMovesBack)
{
    const OctetDecision empty = OctetKeyPress(kGateway3, {""}, '\b');
    EXPECT_FALSE(empty.accept);
    EXPECT_EQ(empty.focus, FocusMove::PreviousAtEnd);
    // A field with nothing but alignment blanks counts as empty.
    EXPECT_EQ(OctetKeyPress(kGateway3, {"   "}, '\b').focus, FocusMove::PreviousAtEnd);
    EXPECT_TRUE(OctetKeyPress(kGateway3, {"12"}, '\b').accept);
    // No field comes before the first one, so the key is left to the widget even when the text is
    // empty.
    EXPECT_TRUE(OctetKeyPress(kIp1, {""}, '\b').accept);
}

TEST(OctetLeaving, EmptyFieldsShowZeroAndShortValuesAlign)
{
    struct Case {
        OctetField field;
        const char *text;
        // When false, the field keeps its text and the result column is not compared.
        bool setText;
        const char *result;
        const char *message;
    };
    const std::string belowIp = Below(0, 1, 223);
    // Leaving a field right-aligns its text to three characters, so "255" needs no change. Zero in
    // a first octet depends on the field: address and gateway reset a typed "0" to "1" with a
    // message, while the first server octet takes it and shows "  0", although typing "000" there
    // is refused.
    const Case cases[] = {
        {kIp2, "", true, "  0", ""},
        {kDns2Third, "   ", true, "  0", ""},
        {kIp2, "5", true, "  5", ""},
        {kMask4, "25", true, " 25", ""},
        {kIp2, "255", false, "", ""},
        {kIp1, "10", true, " 10", ""},
        // the program's "  0" is tested again in the first address field only
        {kIp1, "  0", true, "1", belowIp.c_str()},
        {kGateway1, "  0", false, "", ""},
        {kGateway1, "0", true, "1", belowIp.c_str()},
        {kDns1, "0", true, "  0", ""},
    };
    for (const Case &c : cases) {
        const OctetDecision d = OctetExit(c.field, c.text);
        EXPECT_EQ(d.setText, c.setText) << c.text;
        if (c.setText) {
            EXPECT_EQ(d.text, c.result) << c.text;
        }
        EXPECT_EQ(d.message, c.message) << c.text;
        EXPECT_FALSE(d.accept);
    }
}

TEST(DefaultMask, FilledWhenAnAddressIsTypedAndTheMaskIsEmpty)
{
    const std::array<std::string, 4> empty = {"", " ", "", "   "};
    const std::array<std::string, 4> typed = {"192", "168", "1", " 10"};
    EXPECT_TRUE(DefaultMaskApplies(typed, empty));
    EXPECT_FALSE(DefaultMaskApplies(empty, empty));
    // One filled mask octet is enough to keep the default away, so a mask the user has begun is
    // not overwritten.
    EXPECT_FALSE(DefaultMaskApplies(typed, {"255", "", "", ""}));
    EXPECT_EQ(DefaultMaskFieldTexts(), (std::array<std::string, 4>{"255", "255", "255", "  0"}));
}

TEST(DottedQuad, ParsesFourPartsOrGivesZeros)
{
    struct Case {
        const char *text;
        Octets octets;
    };
    // A wrong count of parts, an empty part or a value above 255 turns the whole result into
    // zeros, never into a partly filled address. Within a part the reading is lenient: in "
    // 10.x1.2y.3" the blank is skipped, "x1" has no leading digit and gives 0, and "2y" stops at
    // the letter and gives 2. The number 99999999999999 would not fit in an int and also ends in
    // zeros.
    const Case cases[] = {
        {"192.168.1.10", {192, 168, 1, 10}},
        {"0.0.0.0", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"1.2.3", {0, 0, 0, 0}},
        {"300.1.1.1", {0, 0, 0, 0}},
        {"1.2.3.4.5", {0, 0, 0, 0}},
        {"1..2.3", {0, 0, 0, 0}},
        {".1.2.3", {0, 0, 0, 0}},
        {" 10.x1.2y.3", {10, 0, 2, 3}},
        {"255.255.255.255", {255, 255, 255, 255}},
        {"00000010.1.1.99999999999999", {0, 0, 0, 0}},
        {"0000010.1.1.1", {10, 1, 1, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDottedQuad(c.text), c.octets) << c.text;
    EXPECT_EQ(FormatDottedQuad({10, 0, 255, 7}), "10.0.255.7");
}

TEST(ValidateAddressAndMask, EveryCaseAndItsMessages)
{
    struct Case {
        Octets address, mask;
        // An empty list means that the pair is accepted. With two messages, the one for the
        // network portion comes first.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{192, 168, 1, 10}, {255, 255, 255, 0}, {}},
        {{10, 1, 2, 3}, {255, 0, 0, 0}, {}},
        {{172, 16, 5, 4}, {255, 255, 240, 0}, {}},
        {{192, 168, 1, 0}, {255, 255, 255, 0}, {kHostPortionMessage}},
        {{0, 0, 0, 5}, {255, 255, 255, 0}, {kNetworkPortionMessage}},
        {{0, 0, 0, 0}, {255, 255, 255, 0}, {kNetworkPortionMessage, kHostPortionMessage}},
        // the host part counts under the whole mask, not octet by octet
        {{10, 255, 1, 1}, {255, 255, 0, 0}, {}},
        {{192, 168, 1, 130}, {255, 255, 255, 128}, {}},
        {{192, 168, 1, 255}, {255, 255, 255, 128}, {kInvalidAddressOrMaskMessage}},
        {{192, 168, 1, 128}, {255, 255, 255, 128}, {kHostPortionMessage}},
        {{10, 255, 255, 255}, {255, 0, 0, 0}, {kInvalidAddressOrMaskMessage}},
        {{10, 0, 0, 0}, {255, 0, 0, 0}, {kHostPortionMessage}},
        {{172, 16, 0, 5}, {255, 255, 254, 0}, {}},
        {{192, 168, 1, 10}, {255, 255, 255, 255}, {kHostPortionMessage}},
        {{192, 168, 1, 10}, {255, 255, 255, 64}, {kInvalidMaskMessage}},
        {{192, 168, 1, 10}, {255, 0, 255, 0}, {kInvalidMaskMessage}},
        {{192, 168, 1, 10}, {255, 254, 255, 0}, {kInvalidMaskMessage}},
        // a zero mask passes the form check: there is no network portion
        {{192, 168, 1, 10}, {0, 0, 0, 0}, {kNetworkPortionMessage}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValidateAddressAndMask(c.address, c.mask), c.messages)
            << FormatDottedQuad(c.address) << "/" << FormatDottedQuad(c.mask);
}

// The rows are address, mask, gateway, first and second server, and later tests use these indexes.
// Some octets carry alignment blanks, as they do after a field is left.
AddressFieldTexts StaticPage()
{
    return {{{"192", "168", "1", " 10"},
             {"255", "255", "255", "  0"},
             {"192", "168", "1", "  1"},
             {"1", "2", "3", "4"},
             {"5", "6", "7", "8"}}};
}

TEST(TcpIpPage, ValidationOrder)
{
    AddressFieldTexts page = StaticPage();
    EXPECT_TRUE(ValidateTcpIpPage(page).empty());
    page[1] = {"", " ", "", ""};
    EXPECT_EQ(ValidateTcpIpPage(page), std::vector<std::string>{kNoMaskMessage});
    // The mask is still blank here, yet only the missing address is reported, so that check comes
    // first and ends the validation.
    page[0] = {"", "", "  ", ""};
    EXPECT_EQ(ValidateTcpIpPage(page), std::vector<std::string>{kNoAddressMessage});
    page = StaticPage();
    page[0][3] = "";
    EXPECT_EQ(ValidateTcpIpPage(page), std::vector<std::string>{kHostPortionMessage});
}

WLAN_Profile_Ex Cleared()
{
    WLAN_Profile_Ex profile;
    std::memset(&profile, 0, sizeof profile);
    return profile;
}

TEST(TcpIpPage, CollectsStaticAndDhcpSettings)
{
    WLAN_Profile_Ex profile = Cleared();
    CollectTcpIpPage(profile, false, StaticPage());
    EXPECT_EQ(profile.SetIP, 1);
    EXPECT_EQ(int{profile.Ip.blDhcpEnabled}, 0); // a copy: the field is unaligned
    EXPECT_EQ(TextOfField(profile.Ip.cIpAddress), "192.168.1.10");
    EXPECT_EQ(TextOfField(profile.Ip.cNetMask), "255.255.255.0");
    EXPECT_EQ(TextOfField(profile.Ip.cGateway), "192.168.1.1");
    EXPECT_EQ(TextOfField(profile.Ip.cDhcpServer), "0.0.0.0");
    // The record has one text for both servers, joined by a comma.
    EXPECT_EQ(TextOfField(profile.Ip.cDnsServer), "1.2.3.4,5.6.7.8");

    // Uses the same record again, so the zeros also prove that the static texts of the first call
    // are overwritten.
    CollectTcpIpPage(profile, true, AddressFieldTexts{});
    EXPECT_EQ(int{profile.Ip.blDhcpEnabled}, 1); // a copy: the field is unaligned
    EXPECT_EQ(TextOfField(profile.Ip.cIpAddress), "0.0.0.0");
    EXPECT_EQ(TextOfField(profile.Ip.cNetMask), "0.0.0.0");
    EXPECT_EQ(TextOfField(profile.Ip.cGateway), "0.0.0.0");
    EXPECT_EQ(TextOfField(profile.Ip.cDnsServer), "0.0.0.0,0.0.0.0");
}

TEST(TcpIpPage, FillsTheFieldsFromTheStoredTexts)
{
    WLAN_Profile_Ex profile = Cleared();
    CollectTcpIpPage(profile, false, StaticPage());
    const AddressFieldTexts fields = FillAddressFields(profile.Ip);
    // The fields come back aligned whatever the page held: the third octet went in as "1" and
    // returns as "  1".
    EXPECT_EQ(fields[0], (std::array<std::string, 4>{"192", "168", "  1", " 10"}));
    EXPECT_EQ(fields[3], (std::array<std::string, 4>{"  1", "  2", "  3", "  4"}));
    EXPECT_EQ(fields[4], (std::array<std::string, 4>{"  5", "  6", "  7", "  8"}));

    // Three parts are no valid quad, so all four fields show zero, not just the missing one.
    CopyToField(profile.Ip.cIpAddress, "1.2.3");
    // Without a comma there is only a first server, and the second one shows zeros.
    CopyToField(profile.Ip.cDnsServer, "9.9.9.9");
    const AddressFieldTexts partial = FillAddressFields(profile.Ip);
    EXPECT_EQ(partial[0], (std::array<std::string, 4>{"  0", "  0", "  0", "  0"}));
    EXPECT_EQ(partial[3], (std::array<std::string, 4>{"  9", "  9", "  9", "  9"}));
    EXPECT_EQ(partial[4], (std::array<std::string, 4>{"  0", "  0", "  0", "  0"}));
    // a leading comma: the whole text is the first server, read up to each part's first non-digit
    CopyToField(profile.Ip.cDnsServer, ",1.2.3.4");
    // The text splits at its dots into ",1", "2", "3" and "4", and the first part has no leading
    // digit, so it gives 0.
    EXPECT_EQ(FillAddressFields(profile.Ip)[3], (std::array<std::string, 4>{"  0", "  2", "  3", "  4"}));
    EXPECT_EQ(FillAddressFields(profile.Ip)[4], (std::array<std::string, 4>{"  0", "  0", "  0", "  0"}));
}

} // namespace
} // namespace monitor
