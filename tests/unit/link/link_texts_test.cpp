#include "rules/link_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace monitor::link;

namespace {

// Builds the common starting record: channel 6 at 2437 MHz, signal 80, quality 45. The name is
// copied without a bounds check, so a caller must keep it within the SSID field; the longest one
// used here has 32 characters.
WLAN_Info ReadyInfrastructureLink(const std::string &ssid = "HomeNet")
{
    WLAN_Info info{};
    info.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    info.Channel = 6;
    std::memcpy(info.SSID, ssid.data(), ssid.size());
    info.SSID_length = static_cast<uint8_t>(ssid.size());
    const uint8_t bssid[6] = {0x00, 0x0c, 0x41, 0xab, 0x0d, 0xef};
    std::memcpy(info.BSSID, bssid, sizeof bssid);
    info.StationState = WLAN_STATION_STATE_READY;
    info.SignalStrength = 80;
    info.LinkQuality = 45;
    info.Frequency = 2437;
    return info;
}

} // namespace

TEST(LinkTooltip, MultiLineFormNamesNetworkAddressModeChannelAndSpeed)
{
    // The second argument is the speed in tenths of a Mbps, so 540 reads 54.0. The third selects
    // the form: 1 and 2 give the single line, and 3, 5 and 6 the longer one.
    const WLAN_Info info = ReadyInfrastructureLink();
    EXPECT_EQ(LinkUpTooltip(info, 540, 6),
              "  Connect to:HomeNet  \n  00-0C-41-AB-0D-EF  \n  Infrastructure  \n  Channel: 6  \n"
              "  Speed: 54.0 Mbps");
    // "%4.1f" pads short speeds to four characters.
    EXPECT_EQ(LinkUpTooltip(info, 10, 5).substr(LinkUpTooltip(info, 10, 5).rfind("Speed")), "Speed:  1.0 Mbps");
}

TEST(LinkTooltip, SpeedComesFromTheRecordAndAFailedReadShowsZero)
{
    WLAN_Info info = ReadyInfrastructureLink();
    info.LinkSpeed = 540;
    EXPECT_EQ(LinkSpeedOfRecord(info), 540u);
    // Stored in 16 bits, -1 becomes 65535. Without the special case the tooltip would show 6553.5
    // Mbps for a failed read.
    info.LinkSpeed = static_cast<uint16_t>(-1); // the library's speed read failed
    EXPECT_EQ(LinkSpeedOfRecord(info), 0u);
}

TEST(LinkTooltip, Windows95And98ShowOneLine)
{
    const WLAN_Info info = ReadyInfrastructureLink();
    EXPECT_EQ(LinkUpTooltip(info, 540, 1), "  Connect to:HomeNet");
    EXPECT_EQ(LinkUpTooltip(info, 540, 2), "  Connect to:HomeNet");
    EXPECT_NE(LinkUpTooltip(info, 540, 3), "  Connect to:HomeNet"); // Me has the multi-line form
}

TEST(LinkTooltip, AdHocCellUsesItsModeWord)
{
    WLAN_Info info = ReadyInfrastructureLink("cell");
    info.OperatingModeID = WLAN_MODE_ADHOC;
    // The search text includes the line breaks on both sides, so the word must stand on a line of
    // its own.
    EXPECT_NE(LinkUpTooltip(info, 110, 6).find("  \n  Ad-Hoc  \n  "), std::string::npos);
}

TEST(LinkTooltip, CutAt127Characters)
{
    // The longest name and speed make the multi-line form longer than the tray shows.
    WLAN_Info info = ReadyInfrastructureLink(std::string(32, 'N'));
    // Uncut, the text has 129 characters: 48 for the name line, 22 for the address, 19 for the
    // mode, 15 for the channel and 25 for the speed "400000000.0 Mbps" with its label. The cut
    // therefore takes the last two and leaves the name whole.
    const std::string tooltip = LinkUpTooltip(info, 4000000000u, 6);
    ASSERT_EQ(tooltip.size(), kMaxTooltip);
    EXPECT_EQ(tooltip.substr(0, 13 + 32), "  Connect to:" + std::string(32, 'N'));
    // The two sides of the limit: 127 characters pass unchanged, 128 lose one.
    EXPECT_EQ(CutTooltip(std::string(127, 'x')).size(), 127u);
    EXPECT_EQ(CutTooltip(std::string(128, 'x')).size(), 127u);
}

TEST(LinkTooltip, NetworkNameNeverReadsPastTheField)
{
    WLAN_Info info = ReadyInfrastructureLink(std::string(32, 'A'));
    // The length comes from the record and may exceed the field. The name then ends after the 32
    // characters the field holds; a smaller length, as below, is followed as given.
    info.SSID_length = 200; // a damaged length
    EXPECT_EQ(NetworkName(info), std::string(32, 'A'));
    info.SSID_length = 3;
    EXPECT_EQ(NetworkName(info), "AAA");
}

TEST(LinkTooltip, FixedStateTexts)
{
    EXPECT_STREQ(kScanningTooltip, "\n    Scanning.....\n");
    EXPECT_STREQ(kDisabledTooltip, "\n    No adapter   \n");
    EXPECT_STREQ(kStartHereTooltip, "\n    Start here\n");
}

TEST(LinkLabels, WirelessTypeByStatusBand)
{
    // Values 4 and 6 share one text, while 3, 7 and the two large values give an empty label
    // rather than a guess.
    const std::pair<uint16_t, const char *> cases[] = {
        {0, "802.11b"},       {1, "802.11a"},       {2, "802.11a + 11b"}, {3, ""},
        {4, "802.11a + 54g"}, {5, "802.11b + 54g"}, {6, "802.11a + 54g"}, {7, ""},
        {0x0103, ""},         {0xFFFF, ""}};
    for (const auto &[band, word] : cases)
        EXPECT_EQ(WirelessTypeText(band), word) << "band " << band;
}

TEST(LinkLabels, ModeWordsOfLabelAndTooltipDiffer)
{
    EXPECT_EQ(NetworkTypeText(0), "Adhoc");
    EXPECT_EQ(NetworkTypeText(1), "Infrastructure");
    // Only 0 is tested as ad hoc; 2 reads as infrastructure.
    EXPECT_EQ(NetworkTypeText(2), "Infrastructure");
    EXPECT_EQ(TooltipModeWord(0), "Ad-Hoc");
    EXPECT_EQ(TooltipModeWord(1), "Infrastructure");
}

TEST(LinkLabels, RateChannelAndAddressTexts)
{
    EXPECT_EQ(RateText(540), "54.0 Mbps");
    EXPECT_EQ(RateText(55), "5.5 Mbps");
    EXPECT_EQ(RateText(0), "0.0 Mbps");
    // The frequency is given in MHz and shown in GHz with three decimals, so 2437 becomes 2.437.
    // Zero values are still printed, not left blank.
    EXPECT_EQ(ChannelText(6, 2437), "6 (2.437 GHz)");
    EXPECT_EQ(ChannelText(36, 5180), "36 (5.180 GHz)");
    EXPECT_EQ(ChannelText(0, 0), "0 (0.000 GHz)");
    const uint8_t mac[6] = {0xff, 0x00, 0x1a, 0x2b, 0x3c, 0x4d};
    EXPECT_EQ(MacText(mac), "FF-00-1A-2B-3C-4D");
}

TEST(LinkLabels, StateWhileThereIsNoLink)
{
    EXPECT_EQ(NoLinkStateText(WLAN_STATION_STATE_AUTHENTICATING), "Authenticating.....");
    EXPECT_EQ(NoLinkStateText(WLAN_STATION_STATE_SCANNING), "Scanning.....");
    // Associating has no text of its own and reads as scanning.
    EXPECT_EQ(NoLinkStateText(WLAN_STATION_STATE_ASSOCIATING), "Scanning.....");
    EXPECT_STREQ(kConnectedText, "Connected");
}

TEST(LinkEncryption, WordFromKeyLengthText)
{
    // The driver value is a key length in bytes, and the label adds the 24-bit WEP initialisation
    // vector: 5 bytes are 40 + 24 = 64 bits, 13 are 104 + 24 = 128, 16 are 128 + 24 = 152. The
    // text must match as a whole, so "013" and "13 " are not taken for 13.
    const std::pair<const char *, const char *> cases[] = {{"0", "Disabled"},  {"5", "64 bits"}, {"13", "128 bits"},
                                                           {"16", "152 bits"}, {"10", "Unknow"}, {"", "Unknow"},
                                                           {"13 ", "Unknow"},  {"013", "Unknow"}};
    for (const auto &[keyLength, word] : cases)
        EXPECT_EQ(EncryptionWord(EncryptionLevelFromDriverValues(std::string("1"), std::string(keyLength))), word)
            << "keyLength0 \"" << keyLength << "\"";
}

TEST(LinkEncryption, PrivacyOffAndUnreadableValues)
{
    // Privacy "0" settles the level at 0 before the key length counts, whether that is 13 or
    // unreadable.
    EXPECT_EQ(EncryptionLevelFromDriverValues(std::string("0"), std::string("13")), 0);
    EXPECT_EQ(EncryptionLevelFromDriverValues(std::string("0"), std::nullopt), 0);
    // An unreadable privacy value still lets the key length decide.
    EXPECT_EQ(EncryptionLevelFromDriverValues(std::nullopt, std::string("5")), 1);
    // With privacy on, a missing key length is reported as unknown and not as disabled, which
    // would wrongly tell the user that the link is open.
    EXPECT_EQ(EncryptionLevelFromDriverValues(std::string("1"), std::nullopt), kEncryptionUnknown);
    EXPECT_EQ(EncryptionWord(kEncryptionUnknown), "Unknow");
    EXPECT_EQ(EncryptionWord(4), "Unknow");
}

TEST(LinkBars, WidthTable)
{
    // Each full ten adds a step of 8 pixels, less one at the end: 50 gives 5 * 8 - 1 = 39. Below
    // 10 the bar is empty, and from 100 on it stays at 79, so an oversized value can't draw past
    // the end.
    const std::pair<unsigned, int> cases[] = {{0, 0},   {9, 0},   {10, 7},  {19, 7},   {20, 15},  {29, 15},
                                              {30, 23}, {50, 39}, {99, 71}, {100, 79}, {101, 79}, {255, 79}};
    for (const auto &[value, width] : cases)
        EXPECT_EQ(BarWidth(value), width) << "value " << value;
}

TEST(LinkBars, AdHocLinkShowsEmptyBars)
{
    WLAN_Info info = ReadyInfrastructureLink();
    EXPECT_EQ(LinkBarWidths(info).signal, BarWidth(80));
    EXPECT_EQ(LinkBarWidths(info).quality, BarWidth(45));
    // The record still holds 80 and 45; the mode alone empties both bars.
    info.OperatingModeID = WLAN_MODE_ADHOC;
    EXPECT_EQ(LinkBarWidths(info).signal, 0);
    EXPECT_EQ(LinkBarWidths(info).quality, 0);
}

TEST(LinkLevel, RefreshLevelZeroesWhatMustNotShow)
{
    struct Case {
        uint8_t state, mode, signal;
        int level;
        bool valuesKept;
    };
    // A ready infrastructure link gives 1, or 0 when its signal is 0, and keeps its values. An
    // unready one gives -1 and loses them. Ad hoc gives 1 in either state, yet its signal and
    // quality are cleared as well.
    const Case cases[] = {
        {WLAN_STATION_STATE_READY, WLAN_MODE_INFRASTRUCTURE, 80, 1, true},
        {WLAN_STATION_STATE_READY, WLAN_MODE_INFRASTRUCTURE, 0, 0, true},
        {WLAN_STATION_STATE_SCANNING, WLAN_MODE_INFRASTRUCTURE, 80, -1, false},
        {WLAN_STATION_STATE_READY, WLAN_MODE_ADHOC, 80, 1, false},
        {WLAN_STATION_STATE_SCANNING, WLAN_MODE_ADHOC, 80, 1, false},
    };
    for (const Case &c : cases) {
        // RefreshLevel writes to the record, so each row needs a fresh one; a shared record would
        // carry zeroes into the next row.
        WLAN_Info info = ReadyInfrastructureLink();
        info.StationState = c.state;
        info.OperatingModeID = c.mode;
        info.SignalStrength = c.signal;
        EXPECT_EQ(RefreshLevel(info), c.level) << int(c.state) << "/" << int(c.mode) << "/" << int(c.signal);
        EXPECT_EQ(info.SignalStrength, c.valuesKept ? c.signal : 0);
        EXPECT_EQ(info.LinkQuality, c.valuesKept ? 45 : 0);
    }
}

TEST(LinkLevel, ShowStatusTreatsAnUnreadyLinkAsLevelZero)
{
    WLAN_Info info = ReadyInfrastructureLink();
    EXPECT_EQ(EffectiveStatusLevel(info, 1), 1);
    info.StationState = WLAN_STATION_STATE_AUTHENTICATING;
    // The level passed in is 1, but the station state overrules it.
    EXPECT_EQ(EffectiveStatusLevel(info, 1), 0);
}

TEST(LinkIpLabels, DnsListSplitsIntoTwoLabels)
{
    // The list is split at its commas by position: a third address is dropped, and a leading comma
    // leaves the first label empty instead of moving the second address up.
    const struct {
        const char *list, *first, *second;
    } cases[] = {{"", "", ""},
                 {"10.0.0.1", "10.0.0.1", ""},
                 {"10.0.0.1,10.0.0.2", "10.0.0.1", "10.0.0.2"},
                 {"10.0.0.1,10.0.0.2,10.0.0.3", "10.0.0.1", "10.0.0.2"},
                 {",10.0.0.2", "", "10.0.0.2"},
                 {"10.0.0.1,", "10.0.0.1", ""}};
    for (const auto &c : cases) {
        const auto [first, second] = DnsLabels(c.list);
        EXPECT_EQ(first, c.first) << c.list;
        EXPECT_EQ(second, c.second) << c.list;
    }
    EXPECT_EQ(DhcpText(1), "Enable");
    EXPECT_EQ(DhcpText(0), "Disabled");
}

TEST(LinkDriverValue, TextByRegistryType)
{
    // The types are the Windows registry numbers: 1 and 2 are strings, 3 is binary, 4 a 32-bit
    // number, 7 a list of strings. Text ends at the first zero byte, so the 'x' after it must not
    // appear.
    const uint8_t text[] = {'1', '3', 0, 'x'};
    EXPECT_EQ(RegistryValueText(1, text, sizeof text), "13");
    EXPECT_EQ(RegistryValueText(2, text, sizeof text), "13");
    // Registry strings may lack their final zero; the size then ends the text.
    const uint8_t unterminated[] = {'5', '5'};
    EXPECT_EQ(RegistryValueText(1, unterminated, sizeof unterminated), "55");
    // The bytes are little-endian and read as signed: FE FF FF FF is 0xFFFFFFFE, hence -2.
    const uint8_t minusTwo[] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(RegistryValueText(4, minusTwo, sizeof minusTwo), "-2");
    const uint8_t thirteen[] = {13, 0, 0, 0};
    EXPECT_EQ(RegistryValueText(4, thirteen, sizeof thirteen), "13");
    const uint8_t binary[] = {0x0a, 0xbc, 0x00};
    EXPECT_EQ(RegistryValueText(3, binary, sizeof binary), "0ABC00");
    // Binary data takes two hex digits per byte, so this would need 1042; a value this long gives
    // an empty text, not a shortened one.
    const std::string big(521, '\x11');
    EXPECT_EQ(RegistryValueText(3, reinterpret_cast<const uint8_t *>(big.data()), big.size()), "");
    EXPECT_EQ(RegistryValueText(7, text, sizeof text), "13");
}

TEST(LinkLabels, ShowStatusFillsTheWholeTableForAReadyLink)
{
    WLAN_Info info = ReadyInfrastructureLink();
    info.NetBand = 5;
    // The arguments after the record are the level, the speed in tenths of a Mbps and the
    // encryption level, where 2 stands for 128 bits. Signal 80 gives 8 * 8 - 1 = 63 and quality 45
    // gives 4 * 8 - 1 = 31.
    const StatusLabels labels = ShowStatusLabels(info, 1, 540u, 2);
    EXPECT_EQ(labels.state, "Connected");
    EXPECT_EQ(labels.connected, "HomeNet");
    EXPECT_EQ(labels.mac, "00-0C-41-AB-0D-EF");
    EXPECT_EQ(labels.networkType, "Infrastructure");
    EXPECT_EQ(labels.wirelessType, "802.11b + 54g");
    EXPECT_EQ(labels.transmitRate, "54.0 Mbps");
    EXPECT_EQ(labels.channel, "6 (2.437 GHz)");
    EXPECT_EQ(labels.encryption, "128 bits");
    EXPECT_EQ(labels.bars.signal, 63);
    EXPECT_EQ(labels.bars.quality, 31);
    // A missing speed leaves the label blank, unlike a speed of 0, which RateText shows as "0.0
    // Mbps".
    EXPECT_EQ(ShowStatusLabels(info, 1, std::nullopt, 0).transmitRate, ""); // no open adapter
}

TEST(LinkLabels, ShowStatusWithoutALinkShowsOnlyTheState)
{
    WLAN_Info info = ReadyInfrastructureLink();
    info.StationState = WLAN_STATION_STATE_AUTHENTICATING;
    // Even level 1 must not bring the labels back while the station is unready.
    for (int level : {1, 0, -1}) {
        const StatusLabels labels = ShowStatusLabels(info, level, 540u, 1);
        EXPECT_EQ(labels.state, "Authenticating.....");
        // Joined into one string, which is empty only if all seven labels are.
        EXPECT_EQ(labels.connected + labels.mac + labels.networkType + labels.wirelessType + labels.transmitRate +
                      labels.channel + labels.encryption,
                  "");
        EXPECT_EQ(labels.bars.signal + labels.bars.quality, 0);
    }
    info.StationState = WLAN_STATION_STATE_READY;
    // The reverse case: the station is ready but the level is 0, so the page still reports
    // scanning.
    EXPECT_EQ(ShowStatusLabels(info, 0, 540u, 1).state, "Scanning.....");
}
