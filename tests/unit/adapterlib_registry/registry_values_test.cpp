// Conversions between record fields and value texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registry_values.h"

namespace {

// Codes 0 to 3 go under the 802.11b name as 0, 1, 3 and 4, with 2 left out. The tested codes from
// 0x80 to 0x87 lose their high bit, so 0x83 is written as 3. The others keep their own number
// under the 802.11a name: 0x88 becomes 136.
TEST(DriverRate, WritesEveryRateCode)
{
    const struct {
        uint8_t code;
        const char *name;
        const char *text;
    } cases[] = {
        {0x00, "TransmitRate11b", "0"}, {0x01, "TransmitRate11b", "1"},   {0x02, "TransmitRate11b", "3"},
        {0x03, "TransmitRate11b", "4"}, {0x80, "TransmitRate11a", "0"},   {0x83, "TransmitRate11a", "3"},
        {0x87, "TransmitRate11a", "7"}, {0x88, "TransmitRate11a", "136"}, {0x8A, "TransmitRate11a", "138"},
        {0x04, "TransmitRate11a", "4"}, {0xFF, "TransmitRate11a", "255"},
    };
    for (const auto &c : cases) {
        const taminab::DriverRate rate = taminab::DriverRateOf(c.code);
        EXPECT_STREQ(rate.name, c.name) << int(c.code);
        EXPECT_EQ(rate.text, c.text) << int(c.code);
    }
}

// The value alone is ambiguous, since 0 may mean code 0x00 or 0x80, so the channel decides: 1 to
// 14 read as 802.11b, 0 and 15 upward as 802.11a. A value that is no rate number of its side comes
// back as the code itself, as 136 does on channels 6 and 52.
TEST(DriverRate, ReadsBackByChannel)
{
    const struct {
        uint8_t channel;
        long value;
        uint8_t code;
    } cases[] = {
        {1, 0, 0x00}, {6, 1, 0x01},  {11, 3, 0x02}, {14, 4, 0x03},   {6, 2, 0x02}, // 2 is no 11b value
        {0, 0, 0x80}, {36, 7, 0x87}, {15, 5, 0x85}, {52, 136, 0x88}, {52, 138, 0x8A}, {6, 136, 0x88}, {36, -1, 0xFF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(taminab::RateIndexOfDriverRate(c.channel, c.value), c.code)
            << "channel " << int(c.channel) << " value " << c.value;
    // Channels 14 and 15 sit on either side of the border, and 0, no channel, falls on the 802.11a
    // side.
    EXPECT_STREQ(taminab::DriverRateNameFor(14), "TransmitRate11b");
    EXPECT_STREQ(taminab::DriverRateNameFor(15), "TransmitRate11a");
    EXPECT_STREQ(taminab::DriverRateNameFor(0), "TransmitRate11a");
}

TEST(DriverRate, EveryCodeReadsBackAsWritten)
{
    for (int code = 0; code < 256; ++code) {
        // Code 4 is written as 802.11a "4", and reading 4 on an 802.11a channel gives 0x84, so
        // these four cannot make the round trip.
        if (code >= 4 && code <= 7)
            continue; // no rate codes; their own value is an 802.11a rate number
        const taminab::DriverRate rate = taminab::DriverRateOf(uint8_t(code));
        // The read must use a channel of the same side as the name the value was written under; 6
        // and 36 stand for the two sides.
        const uint8_t channel = std::string(rate.name) == "TransmitRate11b" ? 6 : 36;
        EXPECT_EQ(taminab::RateIndexOfDriverRate(channel, std::stol(rate.text)), code);
    }
}

WLAN_Info AdHoc(uint8_t channel, uint16_t frequency, uint16_t netBand, uint8_t mode = WLAN_MODE_ADHOC)
{
    WLAN_Info info{};
    info.OperatingModeID = mode;
    info.Channel = channel;
    info.Frequency = frequency;
    info.NetBand = netBand;
    return info;
}

// In these cases a text is given only for an ad hoc record with a channel. Outside variant 2, 2437
// MHz with NetBand 12 goes to adHocChannel as a bare number, while 5180 MHz goes to clist as
// "a5180", even with NetBand 15. Variant 2 uses clist for both, with the letter b for 2.4 GHz, and
// leaves it empty when NetBand mixes bands, as 11 does.
TEST(ChannelTexts, FollowVariantModeAndBands)
{
    const struct {
        const char *label;
        WLAN_Info info;
        uint8_t variant;
        const char *clist;
        const char *adHocChannel;
        bool clistFirst;
    } cases[] = {
        {"2.4 GHz ad hoc, one band", AdHoc(6, 2437, 12), 4, "", "2437", false},
        {"2.4 GHz ad hoc, several bands", AdHoc(6, 2437, 15), 4, "", "", false},
        {"infrastructure", AdHoc(6, 2437, 12, WLAN_MODE_INFRASTRUCTURE), 4, "", "", false},
        {"no channel", AdHoc(0, 0, 12), 4, "", "", true},
        {"5 GHz ad hoc on variant 4", AdHoc(36, 5180, 3), 4, "a5180", "", true},
        {"5 GHz ad hoc, several bands", AdHoc(36, 5180, 15), 1, "a5180", "", true},
        {"5 GHz infrastructure", AdHoc(36, 5180, 3, WLAN_MODE_INFRASTRUCTURE), 1, "", "", true},
        {"variant 2, 5 GHz", AdHoc(36, 5180, 3), 2, "a5180", "", true},
        {"variant 2, 2.4 GHz", AdHoc(6, 2437, 12), 2, "b2437", "", true},
        {"variant 2, highest b", AdHoc(6, 2477, 12), 2, "b2477", "", true},
        {"variant 2, several bands", AdHoc(6, 2437, 11), 2, "", "", true},
        {"variant 2, high NetBand byte ignored", AdHoc(6, 2437, 0x0F04), 2, "b2437", "", true},
    };
    for (const auto &c : cases) {
        const taminab::ChannelTexts texts = taminab::ChannelTextsOf(c.info, c.variant);
        EXPECT_EQ(texts.clist, c.clist) << c.label;
        EXPECT_EQ(texts.adHocChannel, c.adHocChannel) << c.label;
        EXPECT_EQ(texts.clistFirst, c.clistFirst) << c.label;
    }
}

// skipFirst goes together with clist, whose text starts with a band letter: "a5180" must lose its
// a before the number can be looked up. Of NetBand only the low byte counts, so 0x010C acts as 12
// and selects AdHocChannel on variant 4.
TEST(ChannelTexts, ReadSourceFollowsVariantAndBands)
{
    const struct {
        uint16_t netBand;
        uint8_t variant;
        const char *name;
        bool skipFirst;
    } cases[] = {
        {4, 1, "AdHocChannel", false},  {8, 4, "AdHocChannel", false},
        {12, 4, "AdHocChannel", false}, {0x010C, 4, "AdHocChannel", false},
        {3, 4, "clist", true},          {15, 1, "clist", true},
        {12, 2, "clist", true},         {3, 2, "clist", true},
    };
    for (const auto &c : cases) {
        const taminab::ChannelSource source = taminab::ChannelSourceFor(c.netBand, c.variant);
        EXPECT_STREQ(source.name, c.name) << c.netBand << "/" << int(c.variant);
        EXPECT_EQ(source.skipFirst, c.skipFirst) << c.netBand << "/" << int(c.variant);
    }
}

// Stricter than the general number rule: the whole text must be a table frequency in plain form.
// "2463" is a number but no channel, and "02437" and " 2437" give 0 although their number is in
// the table.
TEST(ChannelTexts, FrequencyComesFromTheChannelTable)
{
    const struct {
        const char *text;
        uint16_t frequency;
    } cases[] = {
        {"2437", 2437}, {"5180", 5180}, {"5800", 5800}, {"2412", 2412}, {"2463", 0},  {"", 0},
        {"12345", 0},   {"02437", 0},   {"x", 0},       {"-5180", 0},   {"5180x", 0}, {" 2437", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(taminab::FrequencyOfChannelText(c.text), c.frequency) << '"' << c.text << '"';
}

// When reading, pair i is taken from position 3 * i and the separators are not checked, so dashes
// work too. In "zz:0C:4" the zz counts as 0, and the lone 4 is a high digit, which gives 0x40.
TEST(MacText, WritesColonSeparatedPairsAndReadsFixedPositions)
{
    const uint8_t mac[6] = {0x00, 0x0C, 0x41, 0x12, 0x34, 0xAB};
    EXPECT_EQ(taminab::MacText(mac), "00:0C:41:12:34:AB");

    const struct {
        const char *text;
        uint8_t mac[6];
    } cases[] = {
        {"00:0C:41:12:34:56", {0x00, 0x0C, 0x41, 0x12, 0x34, 0x56}},
        {"00-0c-41-12-34-56", {0x00, 0x0C, 0x41, 0x12, 0x34, 0x56}},
        {"00:0C:41", {0x00, 0x0C, 0x41, 0, 0, 0}},
        {"zz:0C:4", {0x00, 0x0C, 0x40, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        // Starting from ones proves that the bytes a short text does not reach are set to zero.
        uint8_t read[6] = {1, 1, 1, 1, 1, 1};
        taminab::ParseMacText(c.text, read);
        EXPECT_EQ(std::memcmp(read, c.mac, 6), 0) << c.text;
    }
}

// An empty adapter key must not leave a leading backslash in the path. A profile name is one
// single key name, so an empty name is refused, and so are names with a backslash inside or at the
// end.
TEST(ProfileKeyPath, RefusesNamesThatLeaveTheProfileKey)
{
    std::string path;
    ASSERT_TRUE(taminab::ProfileKeyPath("A\\0001", "Home", &path));
    EXPECT_EQ(path, "A\\0001\\Profiles\\Home");
    ASSERT_TRUE(taminab::ProfileKeyPath("", "Home", &path));
    EXPECT_EQ(path, "Profiles\\Home");
    EXPECT_FALSE(taminab::ProfileKeyPath("A", "", &path));
    EXPECT_FALSE(taminab::ProfileKeyPath("A", "..\\..\\Services", &path));
    EXPECT_FALSE(taminab::ProfileKeyPath("A", "Home\\", &path));
}

} // namespace
