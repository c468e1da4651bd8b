// wlandrv --backend networkmanager through the adapter library, the NIC library and
// the event stream, against a mocked NetworkManager: the survey, joining open and WEP
// networks with the card's own connection, a network that needs a WPA key, the
// device's IPv4 settings, and removal and sleep as events.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "nic_library.h"
#include "nm_fixture.h"
#include "rules/security_kinds.h"

namespace nmtest {
namespace {

// What the device hears: open and WEP on 2.4 GHz, WPA2 and open on 5 GHz, a hidden
// network, an 802.11b cell and an ad hoc one.
const std::vector<AccessPointSpec> kAir = {
    {"Harbor-Open", "00:1B:2C:00:00:01", 2, 2437, 54000, 80, "none"},
    {"Lab-WEP", "00:1B:2C:00:00:02", 2, 2462, 54000, 60, "wep"},
    {"Home-WPA2", "00:1B:2C:00:00:03", 2, 5180, 300000, 90, "wpa"},
    {"Annex-5G", "00:1B:2C:00:00:04", 2, 5745, 54000, 50, "none"},
    {"", "00:1B:2C:00:00:05", 2, 2412, 54000, 70, "none"},
    {"Old-B", "00:1B:2C:00:00:06", 2, 2422, 11000, 40, "none"},
    {"Peer-Cell", "02:1B:2C:00:00:07", 1, 2412, 11000, 30, "none"},
};

class NmBackendTest : public NmFixture {
protected:
    NmBackendTest()
        : NmFixture(kAir)
    {
    }
};

TEST_F(NmBackendTest, TheDeviceIsTheCard)
{
    open();
    EXPECT_STREQ(device.cDeviceName, "wlan0");
    EXPECT_STREQ(device.cDescription, "Wireless adapter wlan0 (testwifi)");
    EXPECT_STREQ(device.cAdapterInfo, "testwifi");
    EXPECT_EQ(device.HardwareVariant, 4);
    uint8_t mac[6] = {};
    ASSERT_TRUE(WLAN_Get_Mac_Info(mac));
    EXPECT_EQ(0, std::memcmp(mac, kDeviceMac, 6));
}

TEST_F(NmBackendTest, SurveyListsTheAccessPoints)
{
    open();
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 0;
    ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1));
    ASSERT_EQ(count, static_cast<int32_t>(kAir.size()));
    std::map<uint8_t, WLAN_Survey_Entry> byLastByte;
    for (int i = 0; i < count; ++i)
        byLastByte[entries[i].BSSID[5]] = entries[i];
    // Signal: NetworkManager's percent as dBm (percent - 120), shown as dBm + 120: the percent itself.
    struct Expect {
        uint8_t bssid;
        const char *ssid;
        int channel, band, signal, privacy, infrastructure;
    } expected[] = {
        {1, "Harbor-Open", 6, WLAN_STATUS_BAND_G, 80, 0, 1},
        {2, "Lab-WEP", 11, WLAN_STATUS_BAND_G, 60, 1, 1},
        {3, "Home-WPA2", 36, WLAN_STATUS_BAND_A, 90, 1, 1},
        {4, "Annex-5G", 149, WLAN_STATUS_BAND_A, 50, 0, 1},
        {5, "", 1, WLAN_STATUS_BAND_G, 70, 0, 1},
        {6, "Old-B", 3, WLAN_STATUS_BAND_B, 40, 0, 1},
        {7, "Peer-Cell", 1, WLAN_STATUS_BAND_B, 30, 0, 0},
    };
    for (const auto &x : expected) {
        ASSERT_TRUE(byLastByte.count(x.bssid)) << x.ssid;
        const auto &e = byLastByte[x.bssid];
        EXPECT_EQ(ssidOf(e.SSID, e.SSID_length), x.ssid);
        EXPECT_EQ(e.Channel, x.channel) << x.ssid;
        EXPECT_EQ(e.Band, x.band) << x.ssid;
        EXPECT_EQ(e.Signal, x.signal) << x.ssid;
        EXPECT_EQ(e.Privacy, x.privacy) << x.ssid;
        EXPECT_EQ(e.Infrastructure, x.infrastructure) << x.ssid;
    }
}

TEST_F(NmBackendTest, JoinsOpenAndWepNetworksWithOneConnection)
{
    open();
    struct Case {
        const char *ssid;
        WLAN_Wep_Info wep;
        int channel, frequency;
        const char *key0; // nullptr: no security setting
    } cases[] = {
        {"Harbor-Open", {}, 6, 2437, nullptr},
        {"Lab-WEP", {}, 11, 2462, "1A2B3C4D5E"},
    };
    cases[1].wep.EncryptionLevel = 1;
    const uint8_t key[5] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    std::memcpy(cases[1].wep.WepKey1, key, sizeof key);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ssid);
        configure(c.ssid, c.wep);
        WLAN_Info status{};
        ASSERT_TRUE(readyOn(c.ssid, &status)) << log();
        EXPECT_EQ(status.Channel, c.channel);
        EXPECT_EQ(+status.Frequency, c.frequency);
        EXPECT_EQ(status.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);

        const auto saved = ours();
        ASSERT_EQ(saved.size(), 1u) << "the card's connection is reused" << log();
        const auto &s = saved.front();
        const auto *ssid = find<std::vector<uint8_t>>(s, "802-11-wireless", "ssid");
        ASSERT_TRUE(ssid);
        EXPECT_EQ(std::string(ssid->begin(), ssid->end()), c.ssid);
        EXPECT_EQ(*find<std::string>(s, "802-11-wireless", "mode"), "infrastructure");
        EXPECT_EQ(*find<std::string>(s, "ipv4", "method"), "auto");
        const auto *key0 = find<std::string>(s, "802-11-wireless-security", "wep-key0");
        if (!c.key0) {
            EXPECT_EQ(s.count("802-11-wireless-security"), 0u);
            continue;
        }
        ASSERT_TRUE(key0);
        EXPECT_EQ(*key0, c.key0);
        EXPECT_EQ(*find<std::string>(s, "802-11-wireless-security", "key-mgmt"), "none");
        EXPECT_EQ(*find<uint32_t>(s, "802-11-wireless-security", "wep-tx-keyidx"), 0u);
        EXPECT_EQ(*find<uint32_t>(s, "802-11-wireless-security", "wep-key-type"), 1u);
    }
    EXPECT_EQ(log().find("1A2B3C4D5E"), std::string::npos) << "keys are never logged";
    EXPECT_EQ(log().find("1a2b3c4d5e"), std::string::npos) << "keys are never logged";
}

TEST_F(NmBackendTest, DisconnectDropsTheLinkAndTheSameSettingsJoinAgain)
{
    open();
    configure("Harbor-Open", WLAN_Wep_Info{});
    WLAN_Info status{};
    ASSERT_TRUE(readyOn("Harbor-Open", &status)) << log();
    ASSERT_TRUE(WLAN_Disconnect());
    EXPECT_TRUE(waitUntil([&] {
        status = WLAN_Info{};
        return WLAN_Get_Info(&status) && status.StationState != WLAN_STATION_STATE_READY;
    })) << log();
    configure("Harbor-Open", WLAN_Wep_Info{});
    EXPECT_TRUE(readyOn("Harbor-Open", &status)) << log();
    EXPECT_EQ(ours().size(), 1u) << "the card's connection is kept for the next join";
}

TEST_F(NmBackendTest, ANetworkThatNeedsAWpaKeyIsNotJoined)
{
    open();
    configure("Home-WPA2", WLAN_Wep_Info{});
    // The log line marks the point at which the driver has decided. Checking earlier would pass
    // simply because nothing had been tried.
    ASSERT_TRUE(waitUntil([&] { return log().find("\"Home-WPA2\" cannot be joined") != std::string::npos; })) << log();
    EXPECT_NE(log().find("WPA key"), std::string::npos) << log();
    // The refusal comes without leaving a saved connection behind.
    EXPECT_TRUE(ours().empty());
    WLAN_Info status{};
    ASSERT_TRUE(WLAN_Get_Info(&status));
    EXPECT_NE(status.StationState, WLAN_STATION_STATE_READY);
    EXPECT_EQ(WLAN_Get_Driver_State(), WLAN_STATION_STATE_SCANNING) << "the card keeps scanning";
}

TEST_F(NmBackendTest, Wpa2JoinsWithWpaPskAndItsPassPhraseNeverLogged)
{
    open();
    configure("Home-WPA2", WLAN_Wep_Info{});
    const std::string text = "correct horse battery";
    WLAN_Pass_Phrase passPhrase = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, text);
    ASSERT_TRUE(WLAN_Set_Pass_Phrase(&passPhrase));
    WLAN_Info status{};
    ASSERT_TRUE(readyOn("Home-WPA2", &status)) << log();
    const auto saved = ours();
    ASSERT_EQ(saved.size(), 1u);
    const auto &s = saved.front();
    EXPECT_EQ(*find<std::string>(s, "802-11-wireless-security", "key-mgmt"), "wpa-psk");
    EXPECT_EQ(*find<std::string>(s, "802-11-wireless-security", "psk"), text);
    EXPECT_EQ(s.at("802-11-wireless-security").count("wep-key0"), 0u);
    WLAN_Link_Security link{};
    link.cbSize = sizeof link;
    ASSERT_TRUE(WLAN_Get_Link_Security(&link));
    EXPECT_EQ(link.Security, WLAN_SECURITY_WPA2);
    EXPECT_EQ(log().find("horse"), std::string::npos) << "pass phrases are never logged";

    // WPA3 on the same connection: SAE, with the frame protection NetworkManager needs for it.
    passPhrase.Security = WLAN_SECURITY_WPA3;
    ASSERT_TRUE(WLAN_Set_Pass_Phrase(&passPhrase));
    ASSERT_TRUE(waitUntil([&] {
        const auto now = ours();
        const auto *mgmt =
            now.empty() ? nullptr : find<std::string>(now.front(), "802-11-wireless-security", "key-mgmt");
        return mgmt && *mgmt == "sae";
    })) << log();
    EXPECT_EQ(*find<uint32_t>(ours().front(), "802-11-wireless-security", "pmf"), 3u);
}

TEST_F(NmBackendTest, SurveySecurityComesFromTheFlags)
{
    open();
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 0;
    ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1));
    std::vector<WLAN_Survey_Security> known(101);
    int32_t kinds = 0;
    ASSERT_TRUE(WLAN_Get_Survey_Security(known.data(), 101, &kinds));
    std::map<std::string, int> byBssid;
    for (int32_t i = 0; i < kinds; ++i) {
        char text[18];
        const uint8_t *b = known[i].BSSID;
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
        byBssid[text] = known[i].Security;
    }
    EXPECT_EQ(byBssid["00:1B:2C:00:00:01"], WLAN_SECURITY_OPEN);
    EXPECT_EQ(byBssid["00:1B:2C:00:00:02"], WLAN_SECURITY_WEP);
    EXPECT_EQ(byBssid["00:1B:2C:00:00:03"], WLAN_SECURITY_WPA2);
}

TEST_F(NmBackendTest, AFailedJoinGivesItsReason)
{
    open();
    WLAN_Wep_Info key{};
    key.EncryptionLevel = 1;
    const uint8_t bytes[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
    std::memcpy(key.WepKey1, bytes, sizeof bytes);
    struct Case {
        const char *ssid;
        const WLAN_Wep_Info wep;
        uint32_t stateReason; // the activation fails with it; 0: it does not fail
        uint32_t reason;
    };
    const Case cases[] = {
        {"Lab-WEP", key, 7, WLAN_JOIN_REASON_KEY_REFUSED},    // no secrets
        {"Lab-WEP", key, 11, WLAN_JOIN_REASON_TIMEOUT},       // supplicant time-out
        {"Harbor-Open", {}, 17, WLAN_JOIN_REASON_NO_ADDRESS}, // DHCP failed
        {"Harbor-Open", {}, 53, WLAN_JOIN_REASON_NETWORK_NOT_FOUND},
        {"Harbor-Open", {}, 35, WLAN_JOIN_REASON_FAILED},   // firmware missing
        {"Home-WPA2", {}, 0, WLAN_JOIN_REASON_KEY_REFUSED}, // joinable, but not without its pass phrase
        {"Harbor-Open", {}, 0, WLAN_JOIN_REASON_NONE},
    };
    for (const Case &c : cases) {
        if (c.stateReason != 0) {
            ASSERT_TRUE(mock->failNextActivation(c.stateReason));
        }
        configure(c.ssid, c.wep);
        uint32_t reason = 99;
        EXPECT_TRUE(waitUntil([&] { return WLAN_Get_Join_Reason(&reason) && reason == c.reason; }))
            << c.ssid << " " << c.stateReason << ": " << reason << "\n"
            << log();
    }
    WLAN_Info status{};
    EXPECT_TRUE(readyOn("Harbor-Open", &status));
}

TEST_F(NmBackendTest, IpSettingsComeFromTheDevicesConfiguration)
{
    ASSERT_TRUE(mock->setIp4Config("192.168.7.23", 24, "192.168.7.1", {"192.168.7.1", "9.9.9.9"}, "192.168.7.1"));
    // The NIC library finds the device by its MAC address, so this test never opens the adapter.
    NicLibrary nic("libkelvanic.so");
    ASSERT_TRUE(nic.loaded());
    ASSERT_EQ(nic.openDeviceMgr(), 1);
    WLAN_Ip_Address_Info record{};
    ASSERT_TRUE(waitUntil([&] {
        // Cleared for each attempt so that a text left from an earlier one cannot satisfy the
        // check.
        record = WLAN_Ip_Address_Info{};
        return nic.getIpDetail(kDeviceMac, &record) == 1 && std::string(record.cIpAddress) == "192.168.7.23";
    })) << record.cIpAddress;
    // The prefix of 24 set in the mock, written out as a mask.
    EXPECT_STREQ(record.cNetMask, "255.255.255.0");
    EXPECT_STREQ(record.cGateway, "192.168.7.1");
    EXPECT_STREQ(record.cDnsServer, "192.168.7.1,9.9.9.9");
    EXPECT_EQ(record.blDhcpEnabled, 1);
    EXPECT_STREQ(record.cDhcpServer, "192.168.7.1");
}

TEST_F(NmBackendTest, StaticSettingsAreWrittenToTheCardsConnection)
{
    open();
    configure("Harbor-Open", WLAN_Wep_Info{});
    WLAN_Info status{};
    ASSERT_TRUE(readyOn("Harbor-Open", &status)) << log();
    NicLibrary nic("libkelvanic.so");
    ASSERT_TRUE(nic.loaded());
    ASSERT_EQ(nic.openDeviceMgr(), 1);
    NicEntry entries[4]{};
    int32_t count = 4;
    ASSERT_EQ(nic.getActiveNics(entries, 4, &count), 1);
    ASSERT_EQ(count, 1);
    WLAN_Ip_Address_Info fixed{};
    std::strcpy(fixed.cIpAddress, "10.9.8.7");
    std::strcpy(fixed.cNetMask, "255.255.0.0");
    std::strcpy(fixed.cGateway, "10.9.0.1");
    std::strcpy(fixed.cDnsServer, "1.2.3.4");
    std::memcpy(fixed.LocalMAC, kDeviceMac, 6);
    ASSERT_EQ(nic.setIpInfo(&entries[0], &fixed), 1);
    ASSERT_TRUE(waitUntil([&] {
        const auto saved = ours();
        const std::string *method = saved.size() == 1 ? find<std::string>(saved[0], "ipv4", "method") : nullptr;
        return method && *method == "manual";
    })) << log();
    const auto s = ours().front();
    const auto *addresses = find<std::vector<wlandrv::nm::Address>>(s, "ipv4", "address-data");
    ASSERT_TRUE(addresses && addresses->size() == 1);
    EXPECT_EQ(addresses->front(), (wlandrv::nm::Address{"10.9.8.7", 16}));
    EXPECT_EQ(*find<std::string>(s, "ipv4", "gateway"), "10.9.0.1");
    EXPECT_EQ(*find<std::vector<uint32_t>>(s, "ipv4", "dns"), std::vector<uint32_t>{0x04030201});
    // The daemon reads the connection NetworkManager saved once it is told of the change.
    int32_t dhcp = -1;
    EXPECT_TRUE(waitUntil([&] { return nic.getDhcpStatus9x("wlan0", &dhcp) == 1 && dhcp == 0; }))
        << "the connection's method is manual now, yet DHCP reads " << dhcp;
}

TEST_F(NmBackendTest, RemovalAndSleepAreEvents)
{
    // Subscribed before anything happens, so that the first event is not missed.
    drvtest::Subscriber events;
    ASSERT_TRUE(events.ok());
    ASSERT_TRUE(mock->prepareForSleep(true));
    // The numbers are the Windows power broadcast codes: 4 for suspending and 7 for resuming.
    EXPECT_EQ(events.next(1), std::vector<std::string>{"power 4"});
    ASSERT_TRUE(mock->prepareForSleep(false));
    EXPECT_EQ(events.next(1), std::vector<std::string>{"power 7"});
    ASSERT_TRUE(mock->removeDevice());
    // One removal produces two events with the Windows device change codes: 0x8004 for the removed
    // device, then 0x7 for the changed device tree. It comes last because the mock does not bring
    // the device back.
    EXPECT_EQ(events.next(2), (std::vector<std::string>{"device 0x8004", "device 0x7"}));
    EXPECT_FALSE(WLAN_Open_Adapter(&device)) << "no card without the device";
}

} // namespace
} // namespace nmtest
