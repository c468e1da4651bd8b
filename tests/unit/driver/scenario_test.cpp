/*
 * Checks the text format that describes the simulated card, its TCP/IP settings and the networks
 * in range. Text goes through parseScenario into a Scenario, either directly or by way of
 * loadScenarioFile, and single networks can be changed later with applyNetworkFields. The tests
 * cover the built-in text, the value each field yields, the size and count limits, and the
 * addresses made up for networks without one. A rule they hold throughout the error cases is that
 * a failed parse names the cause and leaves the caller's Scenario as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scenario.h"

namespace wlandrv {
namespace {

// The pointer goes into s.networks, so it holds until that vector changes; a name that is not
// found gives null.
const Network *byName(const Scenario &s, const std::string &name)
{
    auto it = std::find_if(s.networks.begin(), s.networks.end(), [&](const Network &n) { return n.ssid == name; });
    return it == s.networks.end() ? nullptr : &*it;
}

TEST(Scenario, BuiltInTextParsesAndHoldsEveryKindOfNetwork)
{
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario(defaultScenarioText(), &s, &error)) << error;
    EXPECT_EQ(s.card.variant, 4);
    EXPECT_TRUE(s.tcpip.dhcp);
    // Generic so that each lambda below, which has a type of its own, can be passed in.
    auto has = [&](auto pred) { return std::any_of(s.networks.begin(), s.networks.end(), pred); };
    EXPECT_TRUE(has([](const Network &n) { return !n.privacy() && n.ofdm24() && !n.adhoc; })) << "open 802.11g";
    // WEP names count the 24-bit initialisation vector: 5 key bytes make 40 + 24 = 64 bits, and 13
    // bytes make 104 + 24 = 128.
    EXPECT_TRUE(has([](const Network &n) { return n.wepKey.size() == 5 && !n.fiveGhz(); })) << "64-bit WEP, 2.4 GHz";
    EXPECT_TRUE(has([](const Network &n) { return n.wepKey.size() == 13 && n.fiveGhz(); })) << "128-bit WEP, 5 GHz";
    EXPECT_TRUE(has([](const Network &n) { return !n.privacy() && n.fiveGhz() && !n.turbo(); })) << "open 5 GHz";
    EXPECT_TRUE(has([](const Network &n) { return n.turbo(); })) << "turbo channel";
    EXPECT_TRUE(has([](const Network &n) { return n.adhoc; })) << "ad hoc cell";
    EXPECT_TRUE(has([](const Network &n) { return n.hidden; })) << "hidden name";
    EXPECT_TRUE(has([](const Network &n) { return n.rssiDbm <= -85; })) << "weak network";
    EXPECT_EQ(defaultScenario().networks.size(), s.networks.size());
}

TEST(Scenario, FieldsAreReadIntoTheNetwork)
{
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario("card variant=2 mac=00-11-22-33-44-55 driver-version=3.0.0.1\n"
                              "tcpip static ip=10.0.0.5 mask=255.255.255.0 gateway=10.0.0.1 dns=10.0.0.2\n"
                              "  # a comment\n"
                              "network \"Two Words\" bssid=00:0C:41:00:00:09 frequency=5250 rssi=-77 "
                              "mode=adhoc wep=0102030405060708090A0B0C0D0E0F10 rates=6,54 beacon=200 "
                              "subnet=10.1.2.77/25 hidden=yes\n",
                              &s, &error))
        << error;
    EXPECT_EQ(s.card.variant, 2);
    // The address was given with dashes and comes back with colons, so both separators are read
    // and one is written.
    EXPECT_EQ(formatMac(s.card.mac), "00:11:22:33:44:55");
    EXPECT_EQ(s.card.driverVersion, "3.0.0.1");
    EXPECT_FALSE(s.tcpip.dhcp);
    EXPECT_EQ(s.tcpip.gateway, "10.0.0.1");
    const Network *n = byName(s, "Two Words");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->frequencyMhz, 5250u);
    EXPECT_TRUE(n->turbo());
    EXPECT_EQ(n->rssiDbm, -77);
    EXPECT_TRUE(n->adhoc);
    // 32 hex digits make 16 bytes.
    EXPECT_EQ(n->wepKey.size(), 16u);
    // Rates are kept in units of 500 kbit/s with the top bit marking a basic rate. 6 Mbit/s is 12,
    // or 0x0C, and becomes 0x8C as basic; 54 Mbit/s is 108, or 0x6C, without the mark.
    EXPECT_EQ(n->rates, (std::vector<uint8_t>{0x8C, 0x6C}));
    EXPECT_EQ(n->beaconPeriod, 200);
    // A /25 prefix keeps the top bit of the last byte, and 77 is below 128, so the host part is
    // cleared to 10.1.2.0.
    EXPECT_EQ(formatIpv4(n->subnet), "10.1.2.0");
    EXPECT_EQ(n->prefixLength, 25);
    EXPECT_TRUE(n->hidden);
}

TEST(Scenario, ErrorsNameTheLineAndKeepNothing)
{
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"bogus line\n", "line 1: unknown line 'bogus'"},
        {"# ok\nnetwork \"A\" channel=15\n", "line 2: bad network field 'channel=15'"},
        {"network \"A\" channel=6\nnetwork \"B\" bssid=02:00:00:00:00:01\n", "line 2: BSSID"},
        {"network \"unterminated\n", "line 1: unterminated quote"},
        {"network \"\"\n", "line 1: a network needs a name"},
        {"network \"A\" wep=123\n", "bad network field 'wep=123'"},
        {"network \"A\" wep=1234567\n", "bad network field"},
        {"network \"A\" rssi=5\n", "bad network field 'rssi=5'"},
        {"network \"A\" rates=1,2,3,4,5,6,7,8,9\n", "bad network field"},
        {"network \"A\" rates=1.25\n", "bad network field"},
        {"network \"A\" rates=nan\n", "bad network field 'rates=nan'"},
        {"network \"A\" rates=1,1e1\n", "bad network field 'rates=1,1e1'"},
        {"network \"A\" rates=inf\n", "bad network field"},
        {"network \"A\" rates=.5\n", "bad network field"},
        {"network \"A\" rates=5.\n", "bad network field"},
        {"network \"A\" rates=0x0C\n", "bad network field"},
        {"network \"A\" subnet=300.1.1.0/24\n", "bad network field"},
        {"network \"A\" frequency=2413\n", "bad network field"},
        {"network \"A\" channel=36 rates=1,2,6\n", "802.11b rates on a 5 GHz channel"},
        {"network \"A\" colour=blue\n", "bad network field 'colour=blue'"},
        {"card variant=3\n", "bad card field 'variant=3'"},
        {"card mac=00:11:22\n", "bad card field"},
        {"# a card\ncard description=\"Line\rbreak\"\n", "line 2: bad card description: at most 255 bytes"},
        {"card provider=\"bell\x07\"\n", "no line breaks or control characters"},
        {"tcpip static ip=10.0.0.1\n", "needs ip= and mask="},
        {"tcpip maybe\n", "tcpip needs"},
        {"network \"123456789012345678901234567890123\"\n", "1 to 32 characters"},
    };
    for (const auto &c : cases) {
        Scenario s;
        // A network put in beforehand shows whether a failed parse touched the output: the count
        // must still be 1 afterwards.
        s.networks.push_back(Network{});
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, &s, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(s.networks.size(), 1u) << "the output is left alone on failure";
    }
}

TEST(Scenario, CardTextsFitTheDriverFile)
{
    const std::string longest(kMaxCardText, 'd');
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario("card description=\"" + longest + "\" provider=\"" + longest + "\"\n", &s, &error))
        << error;
    EXPECT_EQ(s.card.description, longest);
    EXPECT_EQ(s.card.provider, longest);
    for (const char *key : {"description", "provider"}) {
        SCOPED_TRACE(key);
        // One byte more than the longest text that was accepted above, tried for each key on its
        // own.
        EXPECT_FALSE(parseScenario(std::string("card ") + key + "=" + longest + "d\n", &s, &error));
        EXPECT_NE(error.find("line 1: bad card " + std::string(key) + ": at most 255 bytes"), std::string::npos)
            << error;
        // The refused text is longer than 255 bytes, so a message under 200 cannot contain it.
        EXPECT_LT(error.size(), 200u) << "the message does not repeat the whole text";
    }
}

TEST(Scenario, MadeUpBssidsNeverTakeOneInUse)
{
    Scenario s;
    std::string error;
    // A holds an address from the range that made-up ones come from. The error table above shows a
    // first network without an address getting 02:00:00:00:00:01, so simple numbering by position
    // would give B the one A already has.
    ASSERT_TRUE(parseScenario("network \"A\" bssid=02:00:00:00:00:02\nnetwork \"B\"\nnetwork \"C\"\n", &s, &error))
        << error;
    ASSERT_EQ(s.networks.size(), 3u);
    EXPECT_NE(s.networks[1].bssid, s.networks[0].bssid);
    EXPECT_NE(s.networks[2].bssid, s.networks[0].bssid);
    EXPECT_NE(s.networks[2].bssid, s.networks[1].bssid);

    std::vector<Network> crowd(kMaxNetworks - 1);
    // Each address is chosen against those already handed out in crowd, so the list fills up one
    // by one to one short of the limit. The next address must still be free.
    for (size_t i = 0; i < crowd.size(); ++i)
        crowd[i].bssid = unusedBssid(crowd, 1);
    const Mac next = unusedBssid(crowd, 1);
    EXPECT_TRUE(std::none_of(crowd.begin(), crowd.end(), [&](const Network &n) { return n.bssid == next; }));
    EXPECT_EQ(formatMac(unusedBssid({}, 1)), "02:00:00:00:01:01");
}

TEST(Scenario, FilesAreReadUpToTheirLimit)
{
    char folder[] = "/tmp/wlandrv-scenario-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string empty = std::string(folder) + "/empty.txt", full = std::string(folder) + "/full.txt";
    std::ofstream(empty).close();
    // kMaxScenarioBytes - 1 marks plus the newline make a file of exactly the limit. It is one
    // long comment line, so it parses to no networks.
    std::ofstream(full) << std::string(kMaxScenarioBytes - 1, '#') << "\n";
    struct Case {
        std::string path;
        bool read;
        const char *says;
    } cases[] = {
        {empty, true, ""},
        {full, true, ""},
        {"/dev/zero", false, "/dev/zero is larger than 61440 bytes"},
        {folder, false, "cannot read"},
        {"/nonexistent/dir/scenario.txt", false, "cannot read /nonexistent/dir/scenario.txt: No such file"},
    };
    // /dev/zero has no end, so the reader must stop at the limit by itself. A directory exists but
    // cannot be read as a file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Scenario s;
        s.networks.push_back(Network{});
        std::string error;
        EXPECT_EQ(loadScenarioFile(c.path, &s, &error), c.read) << error;
        // For the readable files says is empty, and searching for an empty string succeeds at
        // position 0, so the check has no effect there.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A successful load replaces the network put in beforehand, leaving none; a failed one
        // keeps it.
        EXPECT_EQ(s.networks.size(), c.read ? 0u : 1u);
    }
    std::filesystem::remove_all(folder);
}

TEST(Scenario, NetworkCountIsBounded)
{
    std::string text;
    // The <= adds one network too many, so the error must name line kMaxNetworks + 1.
    for (size_t i = 0; i <= kMaxNetworks; ++i)
        text += "network \"N" + std::to_string(i) + "\"\n";
    Scenario s;
    std::string error;
    EXPECT_FALSE(parseScenario(text, &s, &error));
    EXPECT_NE(error.find("line " + std::to_string(kMaxNetworks + 1) + ": more than"), std::string::npos) << error;
    // Cuts the text from the start of its last line, which leaves exactly kMaxNetworks networks.
    text.erase(text.rfind("network"));
    EXPECT_TRUE(parseScenario(text, &s, &error)) << error;
    EXPECT_EQ(s.networks.size(), kMaxNetworks);
}

TEST(Scenario, MovingToFiveGigahertzDropsTheBRates)
{
    Network n;
    std::string error;
    ASSERT_TRUE(applyNetworkFields({"channel=1", "rates=1,2,5.5,11"}, &n, &error)) << error;
    // Changing the channel alone replaces 802.11b rates that cannot be used at 5 GHz. Naming such
    // rates together with a 5 GHz channel is an error instead, as the table above shows.
    ASSERT_TRUE(applyNetworkFields({"channel=149"}, &n, &error)) << error;
    EXPECT_EQ(n.rates.front(), 0x8C) << "6 Mbit/s, basic";
    EXPECT_FALSE(n.ofdm24());
    // The rates are not changed back on return to 2.4 GHz, so the network now counts as 802.11g.
    ASSERT_TRUE(applyNetworkFields({"channel=6"}, &n, &error)) << error;
    EXPECT_TRUE(n.ofdm24()) << "a-rates on 2.4 GHz are 802.11g";
}

TEST(Scenario, MissingFileIsReported)
{
    Scenario s;
    std::string error;
    EXPECT_FALSE(loadScenarioFile("/nonexistent/dir/scenario.txt", &s, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(Scenario, ChannelsMapToCentreFrequencies)
{
    // Channels 1 to 13 lie at 2407 + 5n MHz, so 6 gives 2437, while 14 stands apart at 2484. The 5
    // GHz ones are 5000 + 5n, so 36 gives 5180. Numbers that are no channel give 0.
    EXPECT_EQ(frequencyOfChannel(1), 2412u);
    EXPECT_EQ(frequencyOfChannel(6), 2437u);
    EXPECT_EQ(frequencyOfChannel(14), 2484u);
    EXPECT_EQ(frequencyOfChannel(36), 5180u);
    EXPECT_EQ(frequencyOfChannel(50), 5250u);
    EXPECT_EQ(frequencyOfChannel(165), 5825u);
    EXPECT_EQ(frequencyOfChannel(0), 0u);
    EXPECT_EQ(frequencyOfChannel(20), 0u);
}

} // namespace
} // namespace wlandrv
