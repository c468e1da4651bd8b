// The adapter library against a private wlandrv: finding the card, surveys,
// joining networks, settings applied by a card restart, removal and signal changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "crowded_scenario.h"
#include "kelvanic.h"
#include "private_driver.h"
#include "taminab.h"
#include "rules/security_kinds.h"

namespace drvtest {
namespace {

// Drives the adapter library through its own calls against a private daemon and compares what it
// reports with the simulated networks. The fixture's start launches a daemon and opens the card; a
// test then sends a configuration and a WEP record, polls readyOn until the join shows, and checks
// the status. Through driver->ctl it changes the card or the networks from outside. The library
// calls take no handle, so the open adapter is state shared by the whole process and has to be
// closed before its daemon goes away.
constexpr const char *kInstance = "{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}";
const uint8_t kHarborBssid[6] = {0x00, 0x0C, 0x41, 0xA0, 0x00, 0x01};

WLAN_Info infrastructure(const std::string &ssid, uint16_t netBand = WLAN_BANDS_ALL)
{
    WLAN_Info c{};
    c.OperatingModeID = 1;
    // The channel does not restrict an infrastructure join: with 52 set here, the tests still end
    // up on channels 6, 11 and 44. The BSSID stays zero, which leaves the choice of access point
    // open.
    c.Channel = 52;
    std::memcpy(c.SSID, ssid.data(), ssid.size());
    c.SSID_length = static_cast<uint8_t>(ssid.size());
    c.NetBand = netBand;
    return c;
}

WLAN_Wep_Info wep64(std::vector<uint8_t> key)
{
    WLAN_Wep_Info w{};
    // Level 1 goes with a key of 5 bytes, level 2 with one of 13. WepKeyToUse stays 0, which
    // selects WepKey1.
    w.EncryptionLevel = 1;
    std::copy(key.begin(), key.end(), w.WepKey1);
    return w;
}

// The length decides where the name ends, since infrastructure copies it without a terminator.
std::string ssidOf(const WLAN_Info &s) { return std::string(reinterpret_cast<const char *>(s.SSID), s.SSID_length); }

class TaminabTest : public ::testing::Test {
protected:
    std::unique_ptr<PrivateDriver> driver;
    WLAN_Device device{};

    void start(const Options &options = {})
    {
        WLAN_Close_Adapter();
        // The new daemon is constructed before the old one is destroyed, so in a second start both
        // run for a moment, each in its own folder.
        driver = std::make_unique<PrivateDriver>(options);
        ASSERT_TRUE(driver->running()) << driver->log();
        ASSERT_TRUE(WLAN_Open_Adapter(&device));
    }
    // Runs before the fixture's members are destroyed, so the adapter is closed while its daemon
    // is still there.
    void TearDown() override { WLAN_Close_Adapter(); }

    // Polls the status the way the monitor does; true once ready on that network.
    // WLAN_Get_Info reads the card in several requests, so a join that completes
    // between them gives one torn reading (ready, but from an empty status block):
    // a reading counts once it names an access point.
    bool readyOn(const std::string &ssid, WLAN_Info *status, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        static const uint8_t none[6] = {};
        // Each try begins with a cleared record, so nothing carries over from the last one. After
        // a timeout, status holds the final reading.
        return waitUntil(
            [&] {
                *status = WLAN_Info{};
                return WLAN_Get_Info(status) && status->StationState == WLAN_STATION_STATE_READY &&
                       ssidOf(*status) == ssid && std::memcmp(status->BSSID, none, 6) != 0;
            },
            limit);
    }

    // Configures an open network and waits until the card is ready on it.
    bool joinOpen(WLAN_Info &config, WLAN_Info *status)
    {
        const WLAN_Wep_Info none{};
        return WLAN_Set_Config(&config) && WLAN_Set_WEP_Config(&none) &&
               readyOn(std::string(reinterpret_cast<const char *>(config.SSID), config.SSID_length), status);
    }
};

TEST_F(TaminabTest, OpensTheCardAndFillsTheDeviceRecord)
{
    // The registry path depends on the emulated Windows: xp and 2000 share one form, while 98 and
    // nt4 each have their own. The two hardware variants are spread over the rows, so both device
    // ids are checked.
    struct Case {
        const char *windows;
        int variant;
        const char *classKey;
    } cases[] = {
        {"xp", 4, "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001"},
        {"2000", 2, "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001"},
        {"98", 4, "System\\CurrentControlSet\\Services\\Class\\Net\\0001"},
        {"nt4", 2, "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\0001"},
    };
    for (const auto &c : cases) {
        Options o;
        o.windows = c.windows;
        // The built-in scenario has a variant 4 card, so the other variant needs a scenario of its
        // own.
        if (c.variant == 2)
            o.scenario = "card variant=2\nnetwork \"Harbor-G\" channel=6\n";
        // Cleared so that strings left by the previous round cannot satisfy the checks.
        device = WLAN_Device{};
        start(o);
        EXPECT_STREQ(device.cDescription, "Dual-Band Wireless Adapter") << c.windows;
        EXPECT_STREQ(device.cAdapterInfo, "Wavelet Labs");
        EXPECT_STREQ(device.cDeviceName, kInstance);
        EXPECT_STREQ(device.cRegistryPath, c.classKey);
        EXPECT_EQ(device.HardwareVariant, c.variant) << c.windows;
        EXPECT_EQ(std::string(device.cMatchingDeviceId),
                  c.variant == 4 ? "pci\\ven_1d5a&dev_0013" : "pci\\ven_1d5a&dev_0012");
        uint8_t mac[6];
        EXPECT_TRUE(WLAN_Get_Mac_Info(mac));
        WLAN_Close_Adapter();
        driver.reset();
    }
}

TEST_F(TaminabTest, NoCardNoAdapter)
{
    start();
    ASSERT_TRUE(driver->ctl({"remove"}));
    // The adapter was still open from start; opening again has to look for the card anew instead
    // of keeping the one it had.
    EXPECT_FALSE(WLAN_Open_Adapter(&device));
    ASSERT_TRUE(driver->ctl({"insert"}));
    EXPECT_TRUE(WLAN_Open_Adapter(&device));
    ASSERT_TRUE(driver->ctl({"disable"}));
    EXPECT_FALSE(WLAN_Open_Adapter(&device)) << "a disabled card is not found";
}

TEST_F(TaminabTest, SurveyListsTheScenario)
{
    start();
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 0;
    ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1));
    ASSERT_EQ(count, 10);
    std::map<std::string, WLAN_Survey_Entry> named;
    int hidden = 0;
    for (int i = 0; i < count; ++i) {
        const auto &e = entries[i];
        if (e.SSID_length == 0)
            ++hidden;
        else
            named[std::string(reinterpret_cast<const char *>(e.SSID), e.SSID_length)] = e;
    }
    EXPECT_EQ(hidden, 1);
    struct Expect {
        const char *ssid;
        int channel, band, turbo, signal, privacy, infrastructure;
    } expected[] = {
        {"Harbor-G", 6, 3, 0, 72, 0, 1},  {"Lab-WEP64", 11, 3, 0, 59, 1, 1},  {"Atrium-A128", 44, 1, 0, 65, 1, 1},
        {"Annex-A", 149, 1, 0, 54, 0, 1}, {"Velocity-T", 50, 1, 1, 62, 0, 1}, {"Peer-Cell", 1, 0, 0, 50, 0, 0},
        {"Faraway", 3, 0, 0, 33, 0, 1},   {"Home-WPA2", 6, 3, 0, 63, 1, 1},   {"Studio-WPA3", 36, 1, 0, 57, 1, 1},
    };
    for (const auto &x : expected) {
        ASSERT_TRUE(named.count(x.ssid)) << x.ssid;
        const auto &e = named[x.ssid];
        EXPECT_EQ(e.Channel, x.channel) << x.ssid;
        EXPECT_EQ(e.Band, x.band) << x.ssid;
        EXPECT_EQ(e.Turbo, x.turbo) << x.ssid;
        EXPECT_EQ(e.Signal, x.signal) << x.ssid;
        EXPECT_EQ(e.Privacy, x.privacy) << x.ssid;
        EXPECT_EQ(e.Infrastructure, x.infrastructure) << x.ssid;
        EXPECT_EQ(+e.BeaconPeriod, 100) << x.ssid;
    }
    EXPECT_EQ(0, std::memcmp(named["Harbor-G"].BSSID, kHarborBssid, 6));
}

TEST_F(TaminabTest, CrowdedAirGivesTheHundredAndOneStrongest)
{
    // Both counts exceed the 101 entries a survey can return, so some networks have to be left
    // out.
    for (size_t inRange : {size_t{150}, size_t{256}}) {
        SCOPED_TRACE(inRange);
        start({CrowdedScenario(inRange)});
        std::vector<WLAN_Survey_Entry> entries(101);
        int32_t count = 0;
        ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1));
        ASSERT_EQ(count, 101);
        std::map<std::string, size_t> kept;
        for (int i = 0; i < count; ++i) {
            // The last two BSSID bytes carry the network's index, high byte first: 0x00 and 0x95
            // give 149, the last of 150.
            const size_t index = size_t{entries[i].BSSID[4]} << 8 | entries[i].BSSID[5];
            ASSERT_LT(index, inRange);
            const std::string name(reinterpret_cast<const char *>(entries[i].SSID), entries[i].SSID_length);
            EXPECT_EQ(name, CrowdName(index));
            EXPECT_EQ(entries[i].Signal, CrowdRssi(index) + 120) << name;
            kept[name] = index;
        }
        EXPECT_EQ(kept.size(), 101u) << "no network twice";
        // Starting at 0 works as long as no RSSI is above it.
        int32_t weakestKept = 0;
        for (const auto &[name, index] : kept)
            weakestKept = std::min(weakestKept, CrowdRssi(index));
        for (size_t i = 0; i < inRange; ++i) {
            if (!kept.count(CrowdName(i))) {
                // Equality is allowed, because networks that tie with the weakest one kept may
                // fall on either side of the cut.
                EXPECT_LE(CrowdRssi(i), weakestKept) << CrowdName(i) << " left out";
            }
        }
        WLAN_Info status{};
        EXPECT_TRUE(WLAN_Get_Info(&status)) << "the adapter stays open";
    }
}

TEST_F(TaminabTest, JoinsOpenAndWepNetworks)
{
    start();
    WLAN_Info config = infrastructure("Harbor-G");
    WLAN_Wep_Info none{};
    WLAN_Info s{};
    ASSERT_TRUE(joinOpen(config, &s));
    EXPECT_EQ(0, std::memcmp(s.BSSID, kHarborBssid, 6));
    EXPECT_EQ(s.Channel, 6);
    EXPECT_EQ(+s.Frequency, 2437);
    EXPECT_EQ(+s.NetBand, WLAN_STATUS_BAND_G);
    EXPECT_EQ(s.RateIndex, WLAN_RATE_54M);
    EXPECT_EQ(s.OperatingModeID, 1);
    EXPECT_EQ(s.LinkQuality, 80);
    EXPECT_EQ(s.SignalStrength, 72);

    config = infrastructure("Lab-WEP64");
    ASSERT_TRUE(WLAN_Set_Config(&config));
    WLAN_Wep_Info wrong = wep64({0x1A, 0x2B, 0x3C, 0x4D, 0x00});
    ASSERT_TRUE(WLAN_Set_WEP_Config(&wrong));
    EXPECT_FALSE(readyOn("Lab-WEP64", &s, std::chrono::milliseconds(1500))) << "a wrong key does not join";

    WLAN_Wep_Info right = wep64({0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
    ASSERT_TRUE(WLAN_Set_WEP_Config(&right));
    ASSERT_TRUE(readyOn("Lab-WEP64", &s));
    EXPECT_EQ(s.Channel, 11);
    EXPECT_EQ(+s.Frequency, 2462);
    EXPECT_EQ(+s.NetBand, WLAN_STATUS_BAND_G);
    const uint8_t bssid[6] = {0x00, 0x0C, 0x41, 0xA0, 0x00, 0x02};
    EXPECT_EQ(0, std::memcmp(s.BSSID, bssid, 6));
    WLAN_Wep_Info readBack{};
    EXPECT_TRUE(WLAN_Get_WEP_Info(&readBack));
    EXPECT_EQ(+readBack.SharedKeyAuth, 0) << "automatic switch";

    config = infrastructure("Velocity-T");
    ASSERT_TRUE(WLAN_Set_Config(&config));
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    ASSERT_TRUE(readyOn("Velocity-T", &s));
    EXPECT_EQ(s.Channel, 50);
    EXPECT_EQ(+s.Frequency, 5250);
    EXPECT_EQ(+s.NetBand, WLAN_STATUS_BAND_A | WLAN_STATUS_TURBO_BIT);
    EXPECT_EQ(s.RateIndex, WLAN_RATE_108M);
}

TEST_F(TaminabTest, DisconnectLeavesTheNetworkUntilTheCardIsConfiguredAgain)
{
    start();
    WLAN_Info config = infrastructure("Harbor-G");
    WLAN_Info s{};
    ASSERT_TRUE(joinOpen(config, &s));

    ASSERT_TRUE(WLAN_Disconnect());
    ASSERT_TRUE(WLAN_Get_Info(&s));
    EXPECT_NE(s.StationState, WLAN_STATION_STATE_READY);
    EXPECT_FALSE(readyOn("Harbor-G", &s, std::chrono::milliseconds(2500))) << "the card does not join again by itself";

    config = infrastructure("Harbor-G");
    ASSERT_TRUE(WLAN_Set_Config(&config));
    ASSERT_TRUE(readyOn("Harbor-G", &s)) << "the same settings join again";
}

TEST_F(TaminabTest, JoinReasonSaysWhyTheCardIsNotOnTheNetworkItWasToldToJoin)
{
    Options options;
    options.scenario = "card variant=4 mac=00:0C:41:5A:10:01\n"
                       "tcpip dhcp\n"
                       "network Open bssid=00:0C:41:A0:00:01 channel=6 rssi=-48 subnet=192.168.10.0/24\n"
                       "network Locked bssid=00:0C:41:A0:00:02 channel=11 rssi=-61 wep=1A2B3C4D5E\n"
                       "network Serverless bssid=00:0C:41:A0:00:03 channel=1 rssi=-50 subnet=none\n";
    start(options);
    const WLAN_Wep_Info none{}, right = wep64({0x1A, 0x2B, 0x3C, 0x4D, 0x5E}), wrong = wep64({1, 2, 3, 4, 5});
    struct Case {
        const char *ssid;
        const WLAN_Wep_Info *wep;
        uint32_t reason;
    };
    const Case cases[] = {
        {"Open", &none, WLAN_JOIN_REASON_NONE},
        {"Locked", &wrong, WLAN_JOIN_REASON_KEY_REFUSED},
        {"Locked", &none, WLAN_JOIN_REASON_KEY_REFUSED},
        {"Nowhere", &none, WLAN_JOIN_REASON_NETWORK_NOT_FOUND},
        {"Serverless", &none, WLAN_JOIN_REASON_NO_ADDRESS},
        {"Locked", &right, WLAN_JOIN_REASON_NONE},
    };
    for (const Case &c : cases) {
        WLAN_Info config = infrastructure(c.ssid);
        ASSERT_TRUE(WLAN_Set_WEP_Config(c.wep));
        ASSERT_TRUE(WLAN_Set_Config(&config));
        uint32_t reason = 99;
        EXPECT_TRUE(
            waitUntil([&] { return WLAN_Get_Join_Reason(&reason) && reason == c.reason; }, std::chrono::seconds(3)))
            << c.ssid << ": " << reason;
    }
    WLAN_Info status{};
    EXPECT_TRUE(readyOn("Locked", &status)) << "the right key joins and the reason is gone";
}

TEST_F(TaminabTest, JoinsAnAdHocCellAndAHiddenNetwork)
{
    start();
    WLAN_Info config = infrastructure("Peer-Cell");
    // Mode 0 is ad hoc and replaces the 1 set by the helper; the network's name alone would not
    // select it.
    config.OperatingModeID = 0;
    ASSERT_TRUE(WLAN_Set_Config(&config));
    WLAN_Wep_Info none{};
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("Peer-Cell", &s));
    EXPECT_EQ(s.OperatingModeID, 0);
    EXPECT_EQ(s.Channel, 1);
    EXPECT_EQ(+s.Frequency, 2412);
    EXPECT_EQ(s.SignalStrength, 0) << "not shown in ad hoc mode";
    EXPECT_EQ(s.LinkQuality, 0);

    // The survey shows this network without a name, but once joined the status has to carry it,
    // since readyOn compares it.
    config = infrastructure("Quiet-Net");
    ASSERT_TRUE(WLAN_Set_Config(&config));
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    ASSERT_TRUE(readyOn("Quiet-Net", &s)) << "a hidden network joins by its name";
    const uint8_t bssid[6] = {0x00, 0x0C, 0x41, 0xA0, 0x00, 0x07};
    EXPECT_EQ(0, std::memcmp(s.BSSID, bssid, 6));
}

TEST_F(TaminabTest, ChosenAccessPointWinsOverTheStrongerOne)
{
    Options o;
    o.scenario = "network \"Twin\" bssid=00:0C:41:C0:00:01 channel=1 rssi=-40\n"
                 "network \"Twin\" bssid=00:0C:41:C0:00:02 channel=11 rssi=-70\n";
    start(o);
    WLAN_Version v{};
    WLAN_Get_Version_Info(&v);
    // The choice of access point depends on this version check, and 2.3.27 is the lowest that
    // meets it. Failing here is clearer than a wrong BSSID later.
    ASSERT_TRUE(v.DriverMajor >= 2 && v.DriverMinor >= 3 && v.DriverRelease > 26) << "the library sends the BSSID";
    WLAN_Info config = infrastructure("Twin");
    const uint8_t weaker[6] = {0x00, 0x0C, 0x41, 0xC0, 0x00, 0x02};
    std::memcpy(config.BSSID, weaker, 6);
    ASSERT_TRUE(WLAN_Set_Config(&config));
    WLAN_Wep_Info none{};
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("Twin", &s));
    EXPECT_EQ(0, std::memcmp(s.BSSID, weaker, 6));
    EXPECT_EQ(s.Channel, 11);

    config = infrastructure("Twin"); // no access point named: the stronger one
    ASSERT_TRUE(WLAN_Set_Config(&config));
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    // readyOn would not do: both access points share the name, so a reading still on channel 11
    // would end the wait. Channel 1 belongs to the stronger one.
    ASSERT_TRUE(
        waitUntil([&] { return WLAN_Get_Info(&s) && s.StationState == WLAN_STATION_STATE_READY && s.Channel == 1; }));
}

TEST_F(TaminabTest, DriverSettingsTakeEffectWhenTheNicLibraryRestartsTheCard)
{
    start();
    WLAN_Profile p{};
    // Read first so that the settings this test does not touch are written back as they were.
    ASSERT_TRUE(WLAN_Read_Setting_From_DriverRegistry(&p));
    p.Config = infrastructure("Atrium-A128");
    p.Wep = WLAN_Wep_Info{};
    p.Wep.EncryptionLevel = 2;
    // The index counts from 0, so 1 selects WepKey2, where the key is copied.
    p.Wep.WepKeyToUse = 1;
    const uint8_t key[13] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC};
    std::memcpy(p.Wep.WepKey2, key, sizeof key);
    ASSERT_TRUE(WLAN_Write_Setting_To_DriverRegistry(&p));

    Subscriber sub;
    ASSERT_TRUE(sub.ok());
    ASSERT_TRUE(NIC_OpenDeviceMgr());
    // Room for 50 records of 528 bytes. The card's name is at offset 260 of the first, and that
    // record is handed back unchanged to name the card to restart.
    std::vector<uint8_t> entries(50 * 528, 0);
    int32_t count = 50;
    ASSERT_TRUE(NIC_GetActiveNICs(entries.data(), 50, &count));
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(reinterpret_cast<const char *>(entries.data() + 260), kInstance);
    ASSERT_TRUE(NIC_PropertyChange(entries.data()));
    NIC_CloseDeviceMgr();
    // Besides checking the order, this waits until the card is back, so the open below does not
    // come too early.
    EXPECT_EQ(sub.next(4), (std::vector<std::string>{"device 0x8004", "device 0x7", "device 0x8000", "device 0x7"}));

    ASSERT_TRUE(WLAN_Open_Adapter(&device));
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("Atrium-A128", &s));
    EXPECT_EQ(s.Channel, 44);
    EXPECT_EQ(+s.Frequency, 5220);
    EXPECT_EQ(+s.NetBand, WLAN_STATUS_BAND_A);
}

TEST_F(TaminabTest, RemovalFailsRequestsAndInsertBringsTheCardBack)
{
    start();
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("Harbor-G", &s)) << "the default settings join the strongest open network";
    ASSERT_TRUE(driver->ctl({"remove"}));
    EXPECT_FALSE(WLAN_Get_Info(&s));
    EXPECT_EQ(WLAN_Get_Link_Speed(), -1);
    EXPECT_FALSE(WLAN_Open_Adapter(&device));
    ASSERT_TRUE(driver->ctl({"insert"}));
    // Opened explicitly here, unlike after the restart below, where the status requests alone must
    // find the card again.
    ASSERT_TRUE(WLAN_Open_Adapter(&device));
    ASSERT_TRUE(readyOn("Harbor-G", &s));

    // A restart behind the library's back: the next requests reopen by name.
    ASSERT_TRUE(driver->ctl({"restart"}));
    EXPECT_TRUE(waitUntil([&] { return WLAN_Get_Info(&s) != 0; }));
}

TEST_F(TaminabTest, RssiChangesShowInLinkQualityAndSignal)
{
    start();
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("Harbor-G", &s));
    // The status rounds RSSI + 120 down to an even number: -41 gives 79 and shows 78, -75 gives 45
    // and shows 44. Quality moves in steps of ten.
    struct Case {
        int rssi, quality, signal;
    } cases[] = {{-40, 100, 80}, {-41, 90, 78}, {-75, 30, 44}, {-90, 10, 30}, {-48, 80, 72}};
    for (const auto &c : cases) {
        ASSERT_TRUE(driver->ctl({"network", "set", "Harbor-G", "rssi=" + std::to_string(c.rssi)}));
        // Read without polling, because ctl returns true only when the daemon has carried out the
        // change.
        ASSERT_TRUE(WLAN_Get_Info(&s));
        EXPECT_EQ(s.LinkQuality, c.quality) << c.rssi;
        EXPECT_EQ(s.SignalStrength, c.signal) << c.rssi;
    }
    ASSERT_TRUE(driver->ctl({"network", "set", "Harbor-G", "rssi=-110"}));
    // The request itself still succeeds; just the station state tells that the network is lost.
    ASSERT_TRUE(WLAN_Get_Info(&s));
    EXPECT_NE(s.StationState, WLAN_STATION_STATE_READY) << "out of hearing";
}

} // namespace
} // namespace drvtest

namespace drvtest {
namespace {

// Joins the way the monitor does: the configuration, no WEP keys, then the pass phrase.
void join(const std::string &ssid, const WLAN_Pass_Phrase &key)
{
    WLAN_Info config = infrastructure(ssid);
    ASSERT_TRUE(WLAN_Set_Config(&config));
    WLAN_Wep_Info none{};
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    ASSERT_TRUE(WLAN_Set_Pass_Phrase(&key));
}

uint8_t linkSecurity()
{
    WLAN_Link_Security link{};
    link.cbSize = sizeof link;
    EXPECT_TRUE(WLAN_Get_Link_Security(&link));
    return link.Security;
}

TEST_F(TaminabTest, SurveySecurityNamesEachAccessPointsKind)
{
    start();
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 0;
    ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1));
    std::vector<WLAN_Survey_Security> security(101);
    int32_t known = 0;
    ASSERT_TRUE(WLAN_Get_Survey_Security(security.data(), 101, &known));
    EXPECT_EQ(known, count);
    std::map<std::string, int> kinds;
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = 0; j < known; ++j)
            if (std::memcmp(entries[i].BSSID, security[j].BSSID, 6) == 0)
                kinds[std::string(reinterpret_cast<const char *>(entries[i].SSID), entries[i].SSID_length)] =
                    security[j].Security;
    EXPECT_EQ(kinds["Harbor-G"], WLAN_SECURITY_OPEN);
    EXPECT_EQ(kinds["Lab-WEP64"], WLAN_SECURITY_WEP);
    EXPECT_EQ(kinds["Home-WPA2"], WLAN_SECURITY_WPA2);
    EXPECT_EQ(kinds["Studio-WPA3"], WLAN_SECURITY_WPA3);
    EXPECT_EQ(security[0].cbSize, sizeof(WLAN_Survey_Security));
}

TEST_F(TaminabTest, JoinsWpa2WithPassPhraseOrKeyAndWpa3WithPassPhrase)
{
    start();
    WLAN_Info s{};
    join("Home-WPA2", monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse batterx"));
    EXPECT_FALSE(readyOn("Home-WPA2", &s, std::chrono::milliseconds(1000))) << "a wrong pass phrase does not join";
    EXPECT_EQ(WLAN_Get_Driver_State(), static_cast<uint32_t>(WLAN_STATION_STATE_AUTHENTICATING));
    uint32_t reason = WLAN_JOIN_REASON_NONE;
    ASSERT_TRUE(WLAN_Get_Join_Reason(&reason));
    EXPECT_EQ(reason, static_cast<uint32_t>(WLAN_JOIN_REASON_KEY_REFUSED));

    join("Home-WPA2", monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery"));
    ASSERT_TRUE(readyOn("Home-WPA2", &s));
    EXPECT_EQ(linkSecurity(), WLAN_SECURITY_WPA2);

    join("Harbor-G", monitor::MakePassPhrase(WLAN_SECURITY_OPEN, ""));
    ASSERT_TRUE(readyOn("Harbor-G", &s));
    EXPECT_EQ(linkSecurity(), WLAN_SECURITY_OPEN);

    // A client that knows only the specified requests joins after a WPA join as before.
    join("Home-WPA2", monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery"));
    ASSERT_TRUE(readyOn("Home-WPA2", &s));
    WLAN_Info open = infrastructure("Annex-A");
    ASSERT_TRUE(WLAN_Set_Config(&open));
    WLAN_Wep_Info none{};
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    ASSERT_TRUE(readyOn("Annex-A", &s));

    join("Home-WPA2", monitor::MakePassPhrase(WLAN_SECURITY_WPA2,
                                              "a6fbeb4bae0ee5b2e39e5dd8a8c1b0c14cd2bc8b5d3bd5f1cbb2a7a3bd59b0b8"));
    EXPECT_FALSE(readyOn("Home-WPA2", &s, std::chrono::milliseconds(800))) << "64 hex digits that are not its key";

    join("Studio-WPA3", monitor::MakePassPhrase(WLAN_SECURITY_WPA3, "staple in the studio"));
    ASSERT_TRUE(readyOn("Studio-WPA3", &s));
    EXPECT_EQ(linkSecurity(), WLAN_SECURITY_WPA3);

    const WLAN_Pass_Phrase hexForWpa3 = monitor::MakePassPhrase(WLAN_SECURITY_WPA3, std::string(64, 'a'));
    EXPECT_FALSE(WLAN_Set_Pass_Phrase(&hexForWpa3)) << "WPA3 takes no hex key";
    WLAN_Pass_Phrase unsized = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery");
    unsized.cbSize = 3;
    EXPECT_FALSE(WLAN_Set_Pass_Phrase(&unsized));
}

TEST_F(TaminabTest, JoinsWpa2WithTheHexKeyOfItsPassPhrase)
{
    Options options;
    options.scenario = "network \"IEEE\" bssid=00:0C:41:A0:00:21 channel=6 rssi=-40 security=wpa2 "
                       "passphrase=password subnet=192.168.1.0/24\n";
    start(options);
    join("IEEE", monitor::MakePassPhrase(WLAN_SECURITY_WPA2,
                                         "f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e"));
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("IEEE", &s));
}

TEST_F(TaminabTest, StoredPassPhraseTakesEffectWhenTheCardRestarts)
{
    start();
    WLAN_Profile p{};
    ASSERT_TRUE(WLAN_Read_Setting_From_DriverRegistry(&p));
    p.Config = infrastructure("Studio-WPA3");
    p.Wep = WLAN_Wep_Info{};
    ASSERT_TRUE(WLAN_Write_Setting_To_DriverRegistry(&p));
    const WLAN_Pass_Phrase key = monitor::MakePassPhrase(WLAN_SECURITY_WPA3, "staple in the studio");
    ASSERT_TRUE(WLAN_Write_Pass_Phrase_To_Registry(nullptr, &key));
    ASSERT_TRUE(driver->ctl({"restart"}));
    ASSERT_TRUE(WLAN_Open_Adapter(&device));
    WLAN_Info s{};
    ASSERT_TRUE(readyOn("Studio-WPA3", &s));
}

} // namespace
} // namespace drvtest
