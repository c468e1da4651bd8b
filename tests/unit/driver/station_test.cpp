#include <gtest/gtest.h>

#include "station.h"

namespace wlandrv {
namespace {

using namespace std::chrono_literals;

class StationTest : public ::testing::Test {
protected:
    Station station{4, 1000ms};
    std::vector<Network> nets;
    Clock::time_point t0 = Clock::now();

    void SetUp() override {
        Network n;
        n.ssid = "Harbor";
        n.bssid = {0, 0, 0, 0, 0, 1};
        n.frequencyMhz = 2437;
        n.rates = {0x82, 0x84, 0x8B, 0x96};
        nets.push_back(n);
        station.config.ssid = "Harbor";
    }
};

TEST_F(StationTest, JoinsAfterTheDelay) {
    station.associate(nets, t0);
    EXPECT_EQ(station.link(), Station::Link::Joining);
    ASSERT_TRUE(station.deadline().has_value());
    EXPECT_EQ(*station.deadline(), t0 + 1000ms);
    station.update(nets, t0 + 999ms);
    EXPECT_EQ(station.joined(nets), nullptr);
    station.update(nets, t0 + 1000ms);
    ASSERT_NE(station.joined(nets), nullptr);
    EXPECT_EQ(station.joined(nets)->ssid, "Harbor");
    EXPECT_FALSE(station.deadline().has_value());
}

TEST_F(StationTest, ScansUntilTheNetworkAppears) {
    station.config.ssid = "Later";
    station.associate(nets, t0);
    EXPECT_EQ(station.link(), Station::Link::Scanning);
    nets[0].ssid = "Later";
    station.update(nets, t0 + 5s);
    EXPECT_EQ(station.link(), Station::Link::Joining);
    station.update(nets, t0 + 6s);
    EXPECT_EQ(station.link(), Station::Link::Connected);
}

TEST_F(StationTest, LosesTheLinkWhenTheNetworkFadesOrGoes) {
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
    station.update(nets, t0 + 7s);
    EXPECT_EQ(station.link(), Station::Link::Connected);
    nets.clear();
    station.update(nets, t0 + 8s);
    EXPECT_EQ(station.link(), Station::Link::Scanning);
}

TEST_F(StationTest, DisassociateStopsLooking) {
    station.associate(nets, t0);
    station.disassociate();
    station.update(nets, t0 + 5s);
    EXPECT_EQ(station.link(), Station::Link::Idle);
}

TEST_F(StationTest, ScanListHoldsOnlyHeardNetworksAndStaysUntilTheNextScan) {
    Network faint = nets[0];
    faint.bssid[5] = 2;
    faint.rssiDbm = -97;
    nets.push_back(faint);
    station.scan(nets);
    ASSERT_EQ(station.scanList().size(), 1u);
    nets[1].rssiDbm = -70;
    EXPECT_EQ(station.scanList().size(), 1u);
    station.scan(nets);
    EXPECT_EQ(station.scanList().size(), 2u);
    station.config.radioOn = false;
    station.scan(nets);
    EXPECT_TRUE(station.scanList().empty());
}

} // namespace
} // namespace wlandrv
