// The NetworkManager backend on a laptop in a busy building: the person's own WPA2
// connection active with autoconnect, a wired device, 26 access points of every kind
// (one name on three of them, hidden ones, 6 GHz), NetworkManager refusing, restarting
// at another object path or missing, and the system sleeping. What the backend must
// never do is take the person's own network away.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "nm_fixture.h"
#include "rules/security_kinds.h"

namespace nmtest {
namespace {

constexpr const char *kOwn = "Own";

std::vector<AccessPointSpec> Building()
{
    std::vector<AccessPointSpec> air = {
        {"Home-WPA2", "00:1B:2C:00:01:01", 2, 5180, 300000, 70, "wpa"},
        {"Campus", "00:1B:2C:00:01:02", 2, 2412, 54000, 40, "none"},
        {"Campus", "00:1B:2C:00:01:03", 2, 2437, 54000, 75, "none"},
        {"Campus", "00:1B:2C:00:01:04", 2, 5200, 54000, 55, "none"},
        {"Cafe-Open", "00:1B:2C:00:01:05", 2, 2462, 54000, 50, "none"},
        {"Lab-WEP", "00:1B:2C:00:01:06", 2, 2422, 54000, 45, "wep"},
        {"Old-Shared", "00:1B:2C:00:01:0C", 2, 2457, 54000, 42, "wep-shared"},
        {"Corp-8021X", "00:1B:2C:00:01:07", 2, 5500, 300000, 60, "8021x"},
        {"Guest-OWE", "00:1B:2C:00:01:08", 2, 5745, 300000, 35, "owe"},
        {"Studio-WPA3", "00:1B:2C:00:01:09", 2, 5955, 600000, 65, "wpa3"},
        {"", "00:1B:2C:00:01:0A", 2, 2447, 54000, 30, "none"},
        {"", "00:1B:2C:00:01:0B", 2, 5240, 54000, 25, "wpa"},
    };
    // Fifteen weak networks of the other floors, open and WPA2, on the 2.4 GHz channels.
    static const std::vector<std::pair<std::string, std::string>> floors = [] {
        std::vector<std::pair<std::string, std::string>> names;
        for (int i = 1; i <= 15; ++i) {
            char bssid[18];
            std::snprintf(bssid, sizeof bssid, "00:1B:2C:00:02:%02X", i);
            names.emplace_back("Floor-" + std::to_string(i), bssid);
        }
        return names;
    }();
    for (uint32_t i = 0; i < floors.size(); ++i)
        air.push_back({floors[i].first.c_str(), floors[i].second.c_str(), 2, 2412 + 5 * (i % 11), 54000, 10 + i,
                       i % 2 ? "wpa" : "none"});
    return air;
}

class BuildingTest : public NmFixture {
protected:
    BuildingTest()
        : NmFixture(Building(), Surroundings{"Home-WPA2", true})
    {
    }

    // The device is on the person's own connection (again).
    bool onOwnNetwork()
    {
        return waitUntil([&] { return mock->activeConnectionId() == kOwn; });
    }
    uint32_t settledReason()
    {
        uint32_t reason = WLAN_JOIN_REASON_NONE;
        waitUntil([&] { return WLAN_Get_Join_Reason(&reason) && reason != WLAN_JOIN_REASON_NONE; });
        return reason;
    }
    // The person joins the open café network with the card.
    void joinCafe()
    {
        open();
        configure("Cafe-Open", WLAN_Wep_Info{});
        WLAN_Info status{};
        ASSERT_TRUE(readyOn("Cafe-Open", &status)) << log();
    }
    std::string ctlStatus()
    {
        std::string line;
        driver->ctl({"status"}, &line);
        return line;
    }
};

WLAN_Wep_Info Wep40()
{
    WLAN_Wep_Info key{};
    key.EncryptionLevel = 1;
    const uint8_t bytes[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
    std::memcpy(key.WepKey1, bytes, sizeof bytes);
    return key;
}

// 1: refused, needing another kind of key, or failing otherwise, a join leaves the device
// to NetworkManager, which takes the person's own network back.
TEST_F(BuildingTest, AJoinThatFailsGivesThePersonsNetworkBack)
{
    ASSERT_TRUE(onOwnNetwork());
    open();
    ASSERT_TRUE(mock->failNextActivation(7)); // no secrets: the key was refused
    configure("Lab-WEP", Wep40());
    EXPECT_EQ(settledReason(), uint32_t{WLAN_JOIN_REASON_KEY_REFUSED}) << log();
    EXPECT_TRUE(onOwnNetwork()) << "autoconnect was left free\n" << log();

    configure("Corp-8021X", WLAN_Wep_Info{});
    EXPECT_EQ(settledReason(), uint32_t{WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED}) << log();
    EXPECT_TRUE(onOwnNetwork()) << log();
    EXPECT_EQ(log().find("Disconnect"), std::string::npos) << log();
}

// Without a pass phrase from the monitor, a WPA2 network the person has a connection to
// is joined with that connection, which the card's own does not replace.
TEST_F(BuildingTest, AWpaNetworkWithoutAPassPhraseJoinsWithThePersonsOwnConnection)
{
    ASSERT_TRUE(onOwnNetwork());
    joinCafe();
    ASSERT_NE(mock->activeConnectionId(), kOwn);
    configure("Home-WPA2", WLAN_Wep_Info{});
    EXPECT_TRUE(onOwnNetwork()) << log();
    WLAN_Info status{};
    EXPECT_TRUE(readyOn("Home-WPA2", &status)) << log();
    EXPECT_NE(log().find("with the person's own connection \"Own\""), std::string::npos) << log();
    const auto saved = ours();
    ASSERT_EQ(saved.size(), 1u);
    const auto *ssid = find<std::vector<uint8_t>>(saved.front(), "802-11-wireless", "ssid");
    ASSERT_TRUE(ssid);
    EXPECT_EQ(std::string(ssid->begin(), ssid->end()), "Cafe-Open") << "the card's connection is left as it was";
}

TEST_F(BuildingTest, ARefusedPassPhraseSaysSoAndGivesThePersonsNetworkBack)
{
    ASSERT_TRUE(onOwnNetwork());
    ASSERT_TRUE(mock->checkPassPhrase("Home-WPA2", "correct horse battery"));
    open();
    configure("Home-WPA2", WLAN_Wep_Info{});
    const WLAN_Pass_Phrase wrong = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "wrong horse battery");
    ASSERT_TRUE(WLAN_Set_Pass_Phrase(&wrong));
    EXPECT_EQ(settledReason(), uint32_t{WLAN_JOIN_REASON_KEY_REFUSED}) << log();
    EXPECT_TRUE(onOwnNetwork()) << log();
    EXPECT_EQ(log().find("horse"), std::string::npos) << log();
}

// 2: starting wlandrv adopts what the device is on, even with a network in the card's key.
TEST_F(BuildingTest, StartingTheDaemonKeepsTheNetworkTheDeviceIsOn)
{
    ASSERT_NO_FATAL_FAILURE(joinCafe());
    WLAN_Info status{};
    WLAN_Close_Adapter();
    driver.reset();
    // The person picks their own network again while the daemon is away (the next login).
    ASSERT_TRUE(mock->activateOwn());
    ASSERT_TRUE(onOwnNetwork());
    startDriver();
    open();
    EXPECT_TRUE(waitUntil([&] { return WLAN_Get_Info(&status) && status.StationState == WLAN_STATION_STATE_READY; }));
    EXPECT_EQ(ssidOf(status.SSID, status.SSID_length), "Home-WPA2") << log();
    EXPECT_EQ(log().find("joining \"Cafe-Open\""), std::string::npos) << log();
}

// 3: after a wake-up the chosen network is joined again once the device is available, and its
// connection is not rewritten as hidden because nothing is heard yet.
TEST_F(BuildingTest, AfterAWakeUpTheChosenNetworkComesBackOnceTheDeviceIsAvailable)
{
    ASSERT_NO_FATAL_FAILURE(joinCafe());
    WLAN_Info status{};
    ASSERT_TRUE(mock->prepareForSleep(true));
    ASSERT_TRUE(mock->setDeviceState(20));
    ASSERT_TRUE(mock->prepareForSleep(false));
    EXPECT_FALSE(
        waitUntil([&] { return log().find("cannot join") != std::string::npos; }, std::chrono::milliseconds(800)))
        << "no join while the device is unavailable\n"
        << log();
    ASSERT_TRUE(mock->setHearing(false));
    ASSERT_TRUE(mock->setDeviceState(30));
    ASSERT_TRUE(waitUntil([&] { return mock->activeConnectionId() == kConnectionId; })) << log();
    const auto saved = ours();
    ASSERT_EQ(saved.size(), 1u);
    const bool *hidden = find<bool>(saved[0], "802-11-wireless", "hidden");
    EXPECT_FALSE(hidden && *hidden) << "a network heard before is no hidden one";
    ASSERT_TRUE(mock->setHearing(true));
    EXPECT_TRUE(readyOn("Cafe-Open", &status)) << log();
}

// 4: NetworkManager restarting: the card is absent while it is away, found again at its
// new object path, and the person's choice is joined again.
TEST_F(BuildingTest, NetworkManagerRestartingAtAnotherPathBringsTheCardAndItsNetworkBack)
{
    ASSERT_NO_FATAL_FAILURE(joinCafe());
    WLAN_Info status{};
    WLAN_Close_Adapter();
    mock->stopNetworkManager();
    EXPECT_TRUE(waitUntil([&] { return !WLAN_Open_Adapter(&device); })) << "no card while it is away";
    EXPECT_NE(ctlStatus().find("NetworkManager is not running"), std::string::npos) << ctlStatus();
    ASSERT_TRUE(mock->startNetworkManager("wlan0_1"));
    EXPECT_TRUE(waitUntil([&] { return WLAN_Open_Adapter(&device); })) << log();
    EXPECT_TRUE(readyOn("Cafe-Open", &status)) << log();
}

// 5: without NetworkManager on the bus the daemon says so, and takes the device once it comes.
class NoNetworkManagerTest : public NmFixture {
protected:
    NoNetworkManagerTest()
        : NmFixture(Building(), Surroundings{nullptr, false, "wlan0", false})
    {
    }
};

TEST_F(NoNetworkManagerTest, TheDaemonSaysSoAndTakesTheDeviceWhenItStarts)
{
    EXPECT_TRUE(waitUntil([&] { return log().find("NetworkManager is not running") != std::string::npos; })) << log();
    std::string line;
    EXPECT_TRUE(driver->ctl({"status"}, &line));
    EXPECT_NE(line.find("NetworkManager is not running"), std::string::npos) << line;
    EXPECT_FALSE(WLAN_Open_Adapter(&device));
    ASSERT_TRUE(mock->startNetworkManager("wlan0"));
    EXPECT_TRUE(waitUntil([&] { return WLAN_Open_Adapter(&device); })) << log();
}

class FrozenNetworkManagerTest : public BuildingTest {
    LongNetworkManagerCalls longCalls_;
};

// 6: a frozen NetworkManager (SIGSTOP) never holds the daemon up, not even at first: status
// and ctl answer from the last known state at once, a survey says it failed, a join ends in
// a reason; when NetworkManager answers again the card works as before.
TEST_F(FrozenNetworkManagerTest, AFrozenNetworkManagerDoesNotFreezeTheDaemon)
{
    ASSERT_NO_FATAL_FAILURE(joinCafe());
    mock->freezeNetworkManager(true);
    const auto frozen = std::chrono::steady_clock::now();
    // Through the daemon's own re-reading of the device (every 2 s) and beyond.
    for (auto asked = frozen; asked - frozen < std::chrono::seconds(3); asked = std::chrono::steady_clock::now()) {
        EXPECT_NE(ctlStatus().find("connected to \"Cafe-Open\""), std::string::npos) << ctlStatus();
        WLAN_Info status{};
        EXPECT_TRUE(WLAN_Get_Info(&status));
        EXPECT_EQ(status.StationState, WLAN_STATION_STATE_READY) << "the last known link";
        usleep(200'000);
    }
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 7;
    EXPECT_FALSE(WLAN_Get_Site_Survey(entries.data(), &count, 1)) << "a survey during the freeze fails";
    EXPECT_EQ(count, 0);
    EXPECT_NE(ctlStatus().find("connected to \"Cafe-Open\""), std::string::npos) << ctlStatus();
    WLAN_Info status{};
    EXPECT_TRUE(WLAN_Get_Info(&status));
    EXPECT_EQ(status.StationState, WLAN_STATION_STATE_READY) << "the last known link";
    configure("Lab-WEP", Wep40());
    EXPECT_EQ(settledReason(), uint32_t{WLAN_JOIN_REASON_TIMEOUT}) << log();

    mock->freezeNetworkManager(false);
    configure("Cafe-Open", WLAN_Wep_Info{});
    EXPECT_TRUE(readyOn("Cafe-Open", &status)) << log();
}

// 7: joining the network in use again: the link that was there is no answer.
TEST_F(BuildingTest, ReJoiningTheNetworkInUseWaitsForTheNewActivation)
{
    ASSERT_NO_FATAL_FAILURE(joinCafe());
    WLAN_Info status{};
    ASSERT_TRUE(mock->failNextActivation(11)); // the supplicant times out
    WLAN_Wep_Info none{};
    WLAN_Info config = infrastructure("Cafe-Open");
    config.NetBand = WLAN_BANDS_24GHZ_ONLY; // another record than the last one, so the library sends it
    ASSERT_TRUE(WLAN_Set_Config(&config));
    ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
    ASSERT_TRUE(WLAN_Get_Info(&status));
    EXPECT_NE(status.StationState, WLAN_STATION_STATE_READY) << "the old link read as the new one";
    EXPECT_EQ(settledReason(), uint32_t{WLAN_JOIN_REASON_TIMEOUT}) << log();
}

// 8: the chosen access point starts the activation; the connection pins it only when the
// name is shared and another of its access points is stronger. The driver version is the
// backend's own.
TEST_F(BuildingTest, TheChosenAccessPointIsPinnedOnlyWhereNetworkManagerWouldTakeAnother)
{
    open();
    WLAN_Version version{};
    ASSERT_TRUE(WLAN_Get_Version_Info(&version));
    EXPECT_EQ(+version.DriverMajor, 2);
    EXPECT_EQ(+version.DriverMinor, 3);
    EXPECT_EQ(+version.DriverRelease, 30);
    struct Case {
        uint8_t last; // of the BSSID 00:1B:2C:00:01:xx
        bool pinned;
    };
    for (const Case &c : {Case{0x03, false}, Case{0x02, true}}) {
        WLAN_Info config = infrastructure("Campus");
        const uint8_t bssid[6] = {0x00, 0x1B, 0x2C, 0x00, 0x01, c.last};
        std::memcpy(config.BSSID, bssid, 6);
        ASSERT_TRUE(WLAN_Set_Config(&config));
        WLAN_Wep_Info none{};
        ASSERT_TRUE(WLAN_Set_WEP_Config(&none));
        WLAN_Info status{};
        ASSERT_TRUE(readyOn("Campus", &status)) << log();
        EXPECT_EQ(status.BSSID[5], c.last) << "the activation starts at the chosen access point";
        ASSERT_EQ(ours().size(), 1u);
        EXPECT_EQ(find<std::vector<uint8_t>>(ours()[0], "802-11-wireless", "bssid") != nullptr, c.pinned)
            << int(c.last);
    }
}

// 9: polkit refusing: the reason says so, and the person's network stays.
TEST_F(BuildingTest, APolkitRefusalSaysNotAuthorisedAndKeepsThePersonsNetwork)
{
    ASSERT_TRUE(onOwnNetwork());
    open();
    ASSERT_TRUE(mock->refuseActivation(true));
    configure("Cafe-Open", WLAN_Wep_Info{});
    EXPECT_EQ(settledReason(), uint32_t{WLAN_JOIN_REASON_NOT_AUTHORISED}) << log();
    EXPECT_TRUE(onOwnNetwork()) << log();
}

// 10: more access points than the card's list holds: the strongest are kept, wherever
// NetworkManager lists them.
class CrowdedAirTest : public NmFixture {
protected:
    static std::vector<AccessPointSpec> Crowd()
    {
        static const std::vector<std::string> bssids = [] {
            std::vector<std::string> texts;
            for (int i = 0; i < 300; ++i) {
                char bssid[18];
                std::snprintf(bssid, sizeof bssid, "00:1B:2D:00:%02X:%02X", i / 256, i % 256);
                texts.emplace_back(bssid);
            }
            return texts;
        }();
        std::vector<AccessPointSpec> air;
        for (size_t i = 0; i + 1 < bssids.size(); ++i)
            air.push_back({"Crowd", bssids[i].c_str(), 2, 2437, 54000, 20, "none"});
        air.push_back({"Far-End", bssids.back().c_str(), 2, 5180, 54000, 95, "none"}); // listed last, strongest
        return air;
    }
    CrowdedAirTest()
        : NmFixture(Crowd())
    {
    }
};

TEST_F(CrowdedAirTest, TheStrongestAccessPointListedLastIsInTheSurvey)
{
    open();
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 0;
    ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1)) << log();
    ASSERT_GT(count, 0);
    EXPECT_EQ(ssidOf(entries[0].SSID, entries[0].SSID_length), "Far-End");
    EXPECT_EQ(+entries[0].Signal, 95);
}

// 11: "auto switch" tries open system, then shared key: an access point that takes shared
// key only is joined with the right key.
TEST_F(BuildingTest, AutoSwitchJoinsASharedKeyOnlyAccessPoint)
{
    open();
    WLAN_Wep_Info key = Wep40();
    key.SharedKeyAuth = 0; // automatic switch
    configure("Old-Shared", key);
    WLAN_Info status{};
    EXPECT_TRUE(readyOn("Old-Shared", &status)) << log();
    const auto saved = ours();
    ASSERT_EQ(saved.size(), 1u);
    const std::string *alg = find<std::string>(saved[0], "802-11-wireless-security", "auth-alg");
    ASSERT_NE(alg, nullptr);
    EXPECT_EQ(*alg, "shared");
}

// 11: a 6 GHz access point shows its own channel number and band.
TEST_F(BuildingTest, ASixGigahertzAccessPointShowsItsOwnChannel)
{
    open();
    std::vector<WLAN_Survey_Entry> entries(101);
    int32_t count = 0;
    ASSERT_TRUE(WLAN_Get_Site_Survey(entries.data(), &count, 1)) << log();
    const auto studio = std::find_if(entries.begin(), entries.begin() + count, [](const WLAN_Survey_Entry &e) {
        return ssidOf(e.SSID, e.SSID_length) == "Studio-WPA3";
    });
    ASSERT_NE(studio, entries.begin() + count);
    EXPECT_EQ(+studio->Channel, 1); // 5955 MHz
    EXPECT_EQ(+studio->Band, WLAN_STATUS_BAND_6GHZ);
}

// 12: the card's connection belongs to the person running wlandrv, and `ctl forget` removes it.
TEST_F(BuildingTest, TheCardsConnectionIsThePersonsAndForgetRemovesIt)
{
    ASSERT_NO_FATAL_FAILURE(joinCafe());
    const auto saved = ours();
    ASSERT_EQ(saved.size(), 1u);
    const passwd *me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    const auto *permissions = find<std::vector<std::string>>(saved[0], "connection", "permissions");
    ASSERT_NE(permissions, nullptr);
    EXPECT_EQ(*permissions, std::vector<std::string>{"user:" + std::string(me->pw_name) + ":"});
    std::string line;
    EXPECT_TRUE(driver->ctl({"forget"}, &line)) << line;
    EXPECT_TRUE(ours().empty());
    EXPECT_FALSE(driver->ctl({"forget"}, &line)) << "nothing left to forget";
}

} // namespace
} // namespace nmtest
