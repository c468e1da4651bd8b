/*
 * Checks how a chosen survey row becomes the profile record for a connection, and which steps
 * surround applying it. BuildSurveyConnectRecord turns a SurveyRow, plus the WEP prompt if it was
 * accepted, into a WLAN_Profile_Ex, and PrepareWepForDirectApply then adjusts its WEP part.
 * ChooseConnectPath decides between applying directly and switching to DHCP, DhcpSwitchRecord and
 * ProfileTcpIpRecord make the matching address records, and GateConnectCheck says whether the
 * later link check runs, waits or stops its timers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/connect_check.h"
#include "rules/connect_record.h"
#include "survey_entries.h"

using namespace monitor;

namespace {

// The time text is fixed, so rows do not depend on the clock.
SurveyRow Row(const EntrySpec &spec) { return MakeSurveyRow(MakeEntry(spec), "\"00:00:00 AM\""); }

// A record full of leftovers, so the test sees what the build writes.
WLAN_Profile_Ex DirtyRecord()
{
    WLAN_Profile_Ex record;
    // The filler is not zero, so a field expected to be 0 passes only if the build wrote it.
    std::memset(&record, 0x5A, sizeof record);
    return record;
}

} // namespace

TEST(ConnectRecord, ExactQuestionTexts)
{
    EXPECT_STREQ(kStaticAddressCaption, "QRX72DB Question?");
    EXPECT_STREQ(kStaticAddressQuestion, "Your PC is current using \"Static IP Address\".Do you want to change to\n"
                                         "\"Obtain IP Address Automatically\" for wireless connection?");
}

TEST(ConnectRecord, AdHocFrequencies)
{
    // Low channels follow 2407 + 5 * channel, so 11 gives 2462. The channels from 36 up follow
    // 5000 + 5 * channel, so 36 gives 5180 and 165 gives 5825.
    const std::pair<int, uint16_t> cases[] = {{36, 5180}, {11, 2462}, {1, 2412}, {6, 2437}, {165, 5825}, {64, 5320}};
    for (const auto &[channel, mhz] : cases)
        EXPECT_EQ(AdHocFrequency(channel), mhz) << channel;
}

TEST(ConnectRecord, AdHocRowGivesChannelAndFrequencyAccessPointGivesZero)
{
    struct Case {
        EntrySpec spec;
        uint8_t mode, channel;
        uint16_t frequency;
    };
    // The access point row is on channel 11 but must give channel 0 and frequency 0: the record
    // names a channel for an ad hoc cell, not for an access point.
    const Case cases[] = {
        {{"cell5", 50, 1, false, false, 1, 36}, 0, 36, 5180},
        {{"cell24", 50, 1, false, false, 0, 11}, 0, 11, 2462},
        {{"ap", 50, 1, true, false, 0, 11}, 1, 0, 0},
    };
    for (const auto &c : cases) {
        WLAN_Profile_Ex record = DirtyRecord();
        ASSERT_TRUE(BuildSurveyConnectRecord(Row(c.spec), false, WLAN_Wep_Info{}, record));
        EXPECT_EQ(record.Profile.Config.OperatingModeID, c.mode) << c.spec.name;
        EXPECT_EQ(record.Profile.Config.Channel, c.channel) << c.spec.name;
        EXPECT_EQ(unsigned(record.Profile.Config.Frequency), c.frequency) << c.spec.name;
    }
}

TEST(ConnectRecord, NamesAddressAndFixedSettings)
{
    WLAN_Profile_Ex record = DirtyRecord();
    SurveyRow row = Row({"Cafe", 50, 0x56});
    ASSERT_TRUE(BuildSurveyConnectRecord(row, false, WLAN_Wep_Info{}, record));
    const WLAN_Profile &p = record.Profile;
    EXPECT_EQ(p.cProfileName[0], 0);
    EXPECT_EQ(p.cProfileSelectedName[0], 0);
    EXPECT_STREQ(p.cNetworkSelectedName, "Cafe");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p.Config.SSID), p.Config.SSID_length), "Cafe");
    // SSID_length says where the name ends, but the byte after "Cafe" must still be 0 and not a
    // leftover.
    EXPECT_EQ(p.Config.SSID[4], 0);
    // The first five bytes are the fixed ones from MakeEntry; 0x56 comes from the spec. They have
    // passed through the row's address text and back.
    const uint8_t bssid[6] = {0x00, 0x0C, 0x41, 0x12, 0x34, 0x56};
    EXPECT_EQ(std::memcmp(p.Config.BSSID, bssid, 6), 0);
    EXPECT_EQ(p.Config.RateIndex, 4);
    EXPECT_EQ(p.Config.PreambleType, 0);
    // The entry's own band is 0, so this value is not copied from it.
    EXPECT_EQ(unsigned(p.Config.NetBand), 15);
    EXPECT_EQ(p.Config.PowerMgmtMode, 0);
    EXPECT_EQ(unsigned(p.Config.FragThreshold), 2346);
    EXPECT_EQ(unsigned(p.Config.RTSThreshold), 2347);
    EXPECT_EQ(p.Config.StationState, 11);
    // Without an accepted prompt the keys are not used.
    EXPECT_EQ(p.Wep.EncryptionLevel, 0);
    EXPECT_EQ(p.Wep.WepKeyToUse, 0);
    EXPECT_EQ(p.Wep.Reserved1, 0);
    EXPECT_EQ(unsigned(p.Wep.SharedKeyAuth), 0);
}

TEST(ConnectRecord, LongNamesAreCutToTheFields)
{
    WLAN_Profile_Ex record = DirtyRecord();
    SurveyRow row = Row({"x"});
    // Longer than both target fields. The SSID may fill its field, as its length is stored beside
    // it, while the selected name must keep one byte for its terminator.
    row.caption = std::string(400, 'n');
    ASSERT_TRUE(BuildSurveyConnectRecord(row, false, WLAN_Wep_Info{}, record));
    EXPECT_EQ(record.Profile.Config.SSID_length, WLAN_SSID_MAX);
    EXPECT_EQ(std::strlen(record.Profile.cNetworkSelectedName), WLAN_TEXT_LEN - 1u);
}

TEST(ConnectRecord, AcceptedPromptBringsItsKeys)
{
    WLAN_Wep_Info prompt{};
    // The prompt fields set here are nonzero, so one that reads 0 in the record was reset by the
    // build and not merely left out of the prompt.
    prompt.EncryptionLevel = 2;
    prompt.WepKeyToUse = 3;
    prompt.Reserved1 = 1;
    prompt.SharedKeyAuth = 1;
    prompt.WepKey1[0] = 0xAB;
    prompt.PassPhraseUsed = 1;
    WLAN_Profile_Ex record = DirtyRecord();
    ASSERT_TRUE(BuildSurveyConnectRecord(Row({"wep", 50, 1, true, true}), true, prompt, record));
    const WLAN_Wep_Info &wep = record.Profile.Wep;
    EXPECT_EQ(wep.EncryptionLevel, 2);
    EXPECT_EQ(wep.WepKey1[0], 0xAB);
    EXPECT_EQ(wep.PassPhraseUsed, 1);
    // The level, key bytes and passphrase flag are carried over, but these three are reset even
    // after an accepted prompt.
    EXPECT_EQ(wep.WepKeyToUse, 0);
    EXPECT_EQ(wep.Reserved1, 0);
    EXPECT_EQ(unsigned(wep.SharedKeyAuth), 0);

    // wep refers into the record, so the checks below see this change: Reserved1 goes from 0 to 1
    // while SharedKeyAuth stays 0.
    PrepareWepForDirectApply(record.Profile.Wep);
    EXPECT_EQ(wep.Reserved1, 1);
    EXPECT_EQ(unsigned(wep.SharedKeyAuth), 0);
}

TEST(ConnectRecord, RowWithoutNumbersIsRefused)
{
    WLAN_Profile_Ex record = DirtyRecord();
    // Kept for the byte comparison at the end: a refused row must leave the caller's record
    // exactly as it was.
    const WLAN_Profile_Ex before = record;
    SurveyRow row = Row({"bad"});
    row.subItems[SURVEY_COL_CHANNEL] = "six";
    EXPECT_FALSE(BuildSurveyConnectRecord(row, false, WLAN_Wep_Info{}, record));
    // The row is built afresh so that the infrastructure column is the only bad one in the second
    // attempt.
    row = Row({"bad"});
    row.subItems[SURVEY_COL_INFRA] = "";
    EXPECT_FALSE(BuildSurveyConnectRecord(row, false, WLAN_Wep_Info{}, record));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST(ConnectRecord, AddressTextToBytes)
{
    struct Case {
        const char *text;
        std::array<uint8_t, 6> bytes;
    };
    // Hex digits are read in either case, and bytes missing from a short text stay 0.
    const Case cases[] = {
        {"00-0C-41-12-34-56", {0x00, 0x0C, 0x41, 0x12, 0x34, 0x56}},
        {"ff-Ee-dD-0a-9B-c1", {0xFF, 0xEE, 0xDD, 0x0A, 0x9B, 0xC1}},
        {"00-0C", {0x00, 0x0C, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseBssidText(c.text), c.bytes) << c.text;
}

TEST(ConnectPathChoice, OnlyAStaticAddressAsks)
{
    WLAN_Ip_Address_Info card{};
    int asked = 0;
    card.blDhcpEnabled = 1;
    // The callback would say yes, so asking on a DHCP card would show both in the path and in the
    // count.
    EXPECT_EQ(ChooseConnectPath(card,
                                [&] {
                                    ++asked;
                                    return true;
                                }),
              ConnectPath::ApplyDirect);
    EXPECT_EQ(asked, 0);

    card.blDhcpEnabled = 0;
    EXPECT_EQ(ChooseConnectPath(card,
                                [&] {
                                    ++asked;
                                    return true;
                                }),
              ConnectPath::SwitchToDhcp);
    // Refusing the change keeps the static address and still connects.
    EXPECT_EQ(ChooseConnectPath(card,
                                [&] {
                                    ++asked;
                                    return false;
                                }),
              ConnectPath::ApplyDirect);
    // One question for each of the two calls with a static address, none for the DHCP card.
    EXPECT_EQ(asked, 2);
}

TEST(ConnectPathChoice, HeldRecordsCarryTheMac)
{
    const uint8_t mac[6] = {2, 4, 6, 8, 10, 12};
    WLAN_Ip_Address_Info card{};
    std::strcpy(card.cIpAddress, "192.168.1.7");
    // The card's flag was 0; the record turns DHCP on, keeps the address text and adds the MAC.
    const WLAN_Ip_Address_Info dhcp = DhcpSwitchRecord(card, mac);
    EXPECT_EQ(dhcp.blDhcpEnabled, 1);
    EXPECT_STREQ(dhcp.cIpAddress, "192.168.1.7");
    EXPECT_EQ(std::memcmp(dhcp.LocalMAC, mac, 6), 0);

    WLAN_Profile_Ex profile{};
    std::strcpy(profile.Ip.cGateway, "10.0.0.1");
    // Taken from the profile's Ip part, whose DHCP flag is left as it stands.
    const WLAN_Ip_Address_Info held = ProfileTcpIpRecord(profile, mac);
    EXPECT_EQ(held.blDhcpEnabled, 0);
    EXPECT_STREQ(held.cGateway, "10.0.0.1");
    EXPECT_EQ(std::memcmp(held.LocalMAC, mac, 6), 0);
}

TEST(ConnectCheck, GateByPageBusyAdapterAndWorkers)
{
    struct Case {
        bool surveyPage;
        bool busy, open, animation, tcpip;
        ConnectCheckGate gate;
    };
    // The flags are page, busy, open, animation, tcpip. On the survey page busy is judged first,
    // so a busy closed adapter waits; a closed adapter that is not busy stops the timers even
    // while both workers run. With the adapter open, one running worker is enough to wait.
    const Case cases[] = {
        {true, false, true, false, false, ConnectCheckGate::Check},
        {false, false, true, false, false, ConnectCheckGate::Wait},
        {false, false, false, false, false, ConnectCheckGate::Wait}, // another page: not even the adapter matters
        {true, true, false, false, false, ConnectCheckGate::Wait},
        {true, false, false, true, true, ConnectCheckGate::StopTimers},
        {true, false, true, true, false, ConnectCheckGate::Wait},
        {true, false, true, false, true, ConnectCheckGate::Wait},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GateConnectCheck(c.surveyPage, c.busy, c.open, c.animation, c.tcpip), c.gate)
            << c.surveyPage << c.busy << c.open << c.animation << c.tcpip;
}
