#include <gtest/gtest.h>

#include "radio.h"
#include "scenario_network.h"

namespace wlandrv {
namespace {

StationConfig wants(const std::string &ssid)
{
    StationConfig c;
    c.ssid = ssid;
    return c;
}

TEST(Radio, MatchingRules)
{
    const Network g = ScenarioNetwork("G", "channel=6 rssi=-50");
    const Network b = ScenarioNetwork("B", "channel=1 rates=1,2,5.5,11");
    const Network a = ScenarioNetwork("A", "channel=149");
    const Network turbo = ScenarioNetwork("T", "channel=50");
    const Network wep = ScenarioNetwork("W", "channel=11 wep=1A2B3C4D5E");
    const Network adhoc = ScenarioNetwork("H", "channel=1 mode=adhoc");
    const Network hidden = ScenarioNetwork("Q", "channel=1 hidden=yes");
    const Network faint = ScenarioNetwork("G", "channel=6 rssi=-96");

    StationConfig withKey = wants("W");
    withKey.wepEnabled = true;
    withKey.keys[1] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    withKey.txKey = 1;
    StationConfig wrongKey = withKey;
    wrongKey.keys[1][4] = 0x5F;
    StationConfig wepOff = withKey;
    wepOff.wepEnabled = false;
    StationConfig gOnly = wants("G");
    gOnly.netBand = 8;
    StationConfig bOnly = wants("G");
    bOnly.netBand = 4;
    StationConfig fiveOnly = wants("A");
    fiveOnly.netBand = 1;
    StationConfig turboOn = wants("T");
    turboOn.turbo = true;
    StationConfig adhocCfg = wants("H");
    adhocCfg.infrastructure = false;
    StationConfig adhocOtherChannel = adhocCfg;
    adhocOtherChannel.adhocFrequency = 2437;
    StationConfig pinned = wants("G");
    pinned.bssid = {1, 2, 3, 4, 5, 6};
    StationConfig radioOff = wants("G");
    radioOff.radioOn = false;

    struct Case {
        const char *what;
        StationConfig config;
        int variant;
        Network network;
        bool joins;
    } cases[] = {
        {"same name", wants("G"), 4, g, true},
        {"other name", wants("X"), 4, g, false},
        {"any name", wants(""), 4, g, true},
        {"any name skips a hidden network", wants(""), 4, hidden, false},
        {"a hidden network by its name", wants("Q"), 4, hidden, true},
        {"too faint to hear", wants("G"), 4, faint, false},
        {"right WEP key", withKey, 4, wep, true},
        {"wrong WEP key", wrongKey, 4, wep, false},
        {"WEP off for a WEP network", wepOff, 4, wep, false},
        {"WEP on for an open network",
         [&] {
             auto c = withKey;
             c.ssid = "G";
             return c;
         }(),
         4, g, false},
        {"802.11g allowed", gOnly, 4, g, true},
        {"802.11g not allowed", bOnly, 4, g, false},
        {"802.11b by the b bit",
         [&] {
             auto c = bOnly;
             c.ssid = "B";
             return c;
         }(),
         4, b, true},
        {"variant 2 has no 802.11g", wants("G"), 2, g, false},
        {"5 GHz allowed", fiveOnly, 4, a, true},
        {"5 GHz not allowed",
         [&] {
             auto c = gOnly;
             c.ssid = "A";
             return c;
         }(),
         4, a, false},
        {"turbo channel needs turbo", wants("T"), 4, turbo, false},
        {"turbo channel with turbo", turboOn, 4, turbo, true},
        {"infrastructure skips an ad hoc cell", wants("H"), 4, adhoc, false},
        {"ad hoc joins a cell", adhocCfg, 4, adhoc, true},
        {"ad hoc on another channel", adhocOtherChannel, 4, adhoc, false},
        {"other BSSID wanted", pinned, 4, g, false},
        {"radio off", radioOff, 4, g, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(networkMatches(c.config, c.variant, c.network), c.joins) << c.what;
}

TEST(Radio, StrongestMatchWins)
{
    std::vector<Network> nets = {ScenarioNetwork("G", "bssid=00:00:00:00:00:01 channel=1 rssi=-70"),
                                 ScenarioNetwork("G", "bssid=00:00:00:00:00:02 channel=6 rssi=-40"),
                                 ScenarioNetwork("G", "bssid=00:00:00:00:00:03 channel=11 rssi=-60")};
    const Network *best = chooseNetwork(wants("G"), 4, nets);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->bssid[5], 2);
    EXPECT_EQ(chooseNetwork(wants("none"), 4, nets), nullptr);
}

} // namespace
} // namespace wlandrv
