/*
 * Drives the station's link state through searching, joining, authenticating and losing a network.
 * The tests pass in both the list of networks and the time, so a delay of seconds is checked
 * without sleeping. associate starts the search, and each later update compares the configuration
 * with the current list and moves the link on. The first fixture uses an open network; the second
 * a WEP network whose key does not match, where the card keeps authenticating and does not join.
 */
#include <gtest/gtest.h>

#include <functional>

#include "station.h"

namespace wlandrv {
namespace {

using namespace std::chrono_literals;

class StationTest : public ::testing::Test {
protected:
    // Variant 4 with a join delay of one second, the delay that the times below are measured
    // against.
    Station station{4, 1000ms};
    std::vector<Network> nets;
    // Read once, so every later time is an exact offset from the same moment.
    Clock::time_point t0 = Clock::now();

    void SetUp() override
    {
        Network n;
        n.ssid = "Harbor";
        n.bssid = {0, 0, 0, 0, 0, 1};
        n.frequencyMhz = 2437;
        n.rates = {0x82, 0x84, 0x8B, 0x96};
        nets.push_back(n);
        station.config.ssid = "Harbor";
    }
};

TEST_F(StationTest, JoinsAfterTheDelay)
{
    station.associate(nets, t0);
    EXPECT_EQ(station.link(), Station::Link::Joining);
    ASSERT_TRUE(station.deadline().has_value());
    EXPECT_EQ(*station.deadline(), t0 + 1000ms);
    // One millisecond early must not join; the deadline itself, in the next update, must.
    station.update(nets, t0 + 999ms);
    EXPECT_EQ(station.joined(nets), nullptr);
    station.update(nets, t0 + 1000ms);
    ASSERT_NE(station.joined(nets), nullptr);
    EXPECT_EQ(station.joined(nets)->ssid, "Harbor");
    EXPECT_FALSE(station.deadline().has_value());
}

TEST_F(StationTest, ScansUntilTheNetworkAppears)
{
    station.config.ssid = "Later";
    station.associate(nets, t0);
    EXPECT_EQ(station.link(), Station::Link::Scanning);
    // Renaming the entry stands for a new network coming into range.
    nets[0].ssid = "Later";
    // The delay runs from the update that found the network, not from associate: found at 5 s,
    // connected at 6 s.
    station.update(nets, t0 + 5s);
    EXPECT_EQ(station.link(), Station::Link::Joining);
    station.update(nets, t0 + 6s);
    EXPECT_EQ(station.link(), Station::Link::Connected);
}

TEST_F(StationTest, LosesTheLinkWhenTheNetworkFadesOrGoes)
{
    station.associate(nets, t0);
    station.update(nets, t0 + 2s);
    ASSERT_EQ(station.link(), Station::Link::Connected);
    nets[0].rssiDbm = -80;
    station.update(nets, t0 + 3s);
    EXPECT_EQ(station.link(), Station::Link::Connected) << "weaker but still heard";
    nets[0].rssiDbm = -100;
    station.update(nets, t0 + 4s);
    EXPECT_EQ(station.link(), Station::Link::Scanning);
    nets[0].rssiDbm = -60;
    station.update(nets, t0 + 5s);
    // Getting back takes two updates: the one at 5 s starts joining, due at 6 s, and this one
    // completes it.
    station.update(nets, t0 + 7s);
    EXPECT_EQ(station.link(), Station::Link::Connected);
    nets.clear();
    station.update(nets, t0 + 8s);
    EXPECT_EQ(station.link(), Station::Link::Scanning);
}

TEST_F(StationTest, DisassociateStopsLooking)
{
    station.associate(nets, t0);
    station.disassociate();
    // Harbor is still in the list and would match, so staying Idle shows that update does not
    // start a search by itself.
    station.update(nets, t0 + 5s);
    EXPECT_EQ(station.link(), Station::Link::Idle);
}

TEST_F(StationTest, ScanListHoldsOnlyHeardNetworksAndStaysUntilTheNextScan)
{
    Network faint = nets[0];
    faint.bssid[5] = 2;
    faint.rssiDbm = -97;
    nets.push_back(faint);
    station.scan(nets);
    ASSERT_EQ(station.scanList().size(), 1u);
    // The list is a snapshot: a stronger signal does not show until scan runs again.
    nets[1].rssiDbm = -70;
    EXPECT_EQ(station.scanList().size(), 1u);
    station.scan(nets);
    EXPECT_EQ(station.scanList().size(), 2u);
    station.config.radioOn = false;
    // A scan with the radio off empties the list instead of keeping the old result.
    station.scan(nets);
    EXPECT_TRUE(station.scanList().empty());
}

} // namespace
} // namespace wlandrv

namespace wlandrv {
namespace {

using namespace std::chrono_literals;

// A card told to join a WEP network with a key the network refuses.
class KeyRefusalTest : public ::testing::Test {
protected:
    Station station{4, 1000ms};
    std::vector<Network> nets;
    Clock::time_point t0 = Clock::now();
    const std::vector<uint8_t> rightKey{0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

    void SetUp() override
    {
        Network open;
        open.ssid = "Open";
        open.bssid = {0, 0, 0, 0, 0, 1};
        open.frequencyMhz = 2437;
        // The open network is the stronger one, -40 against -60, so a choice by signal alone would
        // pick the wrong network.
        open.rssiDbm = -40;
        open.rates = {0x82, 0x84, 0x8B, 0x96};
        Network wep = open;
        wep.ssid = "Locked";
        wep.bssid = {0, 0, 0, 0, 0, 2};
        wep.frequencyMhz = 2462;
        wep.rssiDbm = -60;
        wep.wepKey = rightKey;
        // The WEP network comes last so that pop_back in a test below removes it and leaves the
        // open one.
        nets = {open, wep};
        station.config.ssid = "Locked";
        station.config.wepEnabled = true;
        // Same length as the right key and different in the last byte alone.
        station.config.keys[0] = {0x1A, 0x2B, 0x3C, 0x4D, 0x00};
    }
};

TEST_F(KeyRefusalTest, WrongKeyKeepsAuthenticatingWithTheNamedNetwork)
{
    station.associate(nets, t0);
    EXPECT_EQ(station.link(), Station::Link::Authenticating);
    EXPECT_EQ(stationState(station.link()), 3u);
    ASSERT_NE(station.authenticatingWith(nets), nullptr);
    EXPECT_EQ(station.authenticatingWith(nets)->ssid, "Locked");
    EXPECT_EQ(station.joined(nets), nullptr);
    EXPECT_FALSE(station.deadline().has_value()) << "nothing to wait for: it never gets in";
    station.update(nets, t0 + 60s);
    EXPECT_EQ(station.link(), Station::Link::Authenticating);
    EXPECT_EQ(station.joined(nets), nullptr);
}

TEST_F(KeyRefusalTest, RightKeyJoinsAndALostNetworkSendsTheCardScanning)
{
    station.associate(nets, t0);
    // The configuration is changed in place, and the next update notices it. That update at 1 s
    // starts the join, so the delay ends at 2 s.
    station.config.keys[0] = rightKey;
    station.update(nets, t0 + 1s);
    EXPECT_EQ(station.link(), Station::Link::Joining);
    EXPECT_EQ(station.authenticatingWith(nets), nullptr);
    station.update(nets, t0 + 2s);
    ASSERT_NE(station.joined(nets), nullptr);
    EXPECT_EQ(station.joined(nets)->ssid, "Locked");

    station.config.keys[0][4] = 0;
    station.update(nets, t0 + 3s);
    EXPECT_EQ(station.link(), Station::Link::Authenticating) << "a key change drops the link";
    // Takes Locked out of the list. With the network gone there is nothing left to authenticate
    // with, so the card goes back to scanning.
    nets.pop_back();
    station.update(nets, t0 + 4s);
    EXPECT_EQ(station.link(), Station::Link::Scanning);
    EXPECT_EQ(station.authenticatingWith(nets), nullptr);
}

TEST_F(KeyRefusalTest, OnlyAKeyMismatchWithANamedNetworkAuthenticates)
{
    struct Case {
        const char *what;
        // Applied to a copy of the fixture's configuration, which has the wrong key in slot 0, so
        // each row differs from the refused-key case in one setting.
        std::function<void(StationConfig &)> change;
        Station::Link link;
    } cases[] = {
        {"no name: the card was not told to join it", [](StationConfig &c) { c.ssid.clear(); },
         Station::Link::Scanning},
        {"WEP off: the card does not try a network that requires it", [](StationConfig &c) { c.wepEnabled = false; },
         Station::Link::Scanning},
        {"another access point chosen", [](StationConfig &c) { c.bssid = {9, 9, 9, 9, 9, 9}; },
         Station::Link::Scanning},
        {"band not allowed", [](StationConfig &c) { c.netBand = 1; }, Station::Link::Scanning},
        {"radio off", [](StationConfig &c) { c.radioOn = false; }, Station::Link::Scanning},
        {"ad hoc wanted, an access point found", [](StationConfig &c) { c.infrastructure = false; },
         Station::Link::Scanning},
        {"the right key in a slot that is not the transmit key",
         [](StationConfig &c) {
             // Slot 0 still holds the wrong key, so the right one in slot 2 does not help.
             c.keys[2] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
         },
         Station::Link::Authenticating},
    };
    for (const auto &c : cases) {
        // A new station for each row keeps the link state of one case out of the next.
        Station s{4, 1000ms};
        s.config = station.config;
        c.change(s.config);
        s.associate(nets, t0);
        EXPECT_EQ(s.link(), c.link) << c.what;
    }
}

TEST(StationState, CodesOfTheAdapterInterface)
{
    // The codes are not a plain count: they go from 3 for Authenticating to 5 for Connected, so
    // the enum's position cannot simply be returned.
    const std::pair<Station::Link, uint32_t> cases[] = {
        {Station::Link::Idle, 0},           {Station::Link::Scanning, 1},  {Station::Link::Joining, 2},
        {Station::Link::Authenticating, 3}, {Station::Link::Connected, 5},
    };
    for (const auto &[link, code] : cases)
        EXPECT_EQ(stationState(link), code) << static_cast<int>(link);
}

} // namespace
} // namespace wlandrv
