// wlanctl status and survey against the built-in scenario.
#include "wlanctl_fixture.h"

namespace {

using Json = nlohmann::json;

// The built-in card joins the strongest open network it may (any name) on its own.
TEST_F(WlanctlTest, StatusGivesTheValuesOfTheJoinedNetwork)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const WlanctlRun run = wlanctl({"status", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json status = run.json();
    const std::pair<const char *, Json> expected[] = {
        {"state", "Connected"},
        {"network", "Harbor-G"},
        {"access_point", "00:0C:41:A0:00:01"},
        {"network_type", "Infrastructure"},
        // The status band code of an 802.11g link names no type (the window keeps that label hidden).
        {"wireless_type", ""},
        {"rate_mbps", 54},
        {"channel", 6},
        {"frequency_mhz", 2437},
        {"encryption", "Disabled"},
        {"signal_percent", 72},
        {"link_quality_percent", 80},
        {"ip_address", "192.168.10.103"},
        {"subnet_mask", "255.255.255.0"},
        {"gateway", "192.168.10.1"},
        {"dns", "192.168.10.1"},
        {"dns2", ""},
        {"dhcp", true},
    };
    for (const auto &[field, value] : expected)
        EXPECT_EQ(status.at(field), value) << field;
}

TEST_F(WlanctlTest, StatusWithoutAdapterFails)
{
    // SetUp has already seen the daemon running, so the command meets a live daemon whose adapter
    // is gone, not a daemon that cannot be reached.
    driver_.ctl({"remove"});
    const WlanctlRun run = wlanctl({"status"});
    // 1 stands for a command that was understood but could not be carried out. The usage errors
    // further down give 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no wireless adapter"), std::string::npos) << run.err;
}

TEST_F(WlanctlTest, StatusAsTextNamesEachLabel)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const WlanctlRun run = wlanctl({"status"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char *line : {"State: Connected\n", "Network: Harbor-G\n", "Rate (Mbit/s): 54\n", "Channel: 6\n",
                             "Frequency (MHz): 2437\n", "Signal (%): 72\n", "DHCP: yes\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

// The scenario's networks by falling signal; "Quiet-Net" hides its name and is left out.
TEST_F(WlanctlTest, SurveyListsTheScenarioAsTheSiteSurveyPage)
{
    const WlanctlRun run = wlanctl({"survey", "--rescan", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct Row {
        const char *name, *band, *signal;
        int dbm, channel;
        const char *mode, *security, *bssid;
    };
    const Row expected[] = {
        {"Harbor-G", "G", "Excellent", -48, 6, "Infrastructure", "Open", "00:0C:41:A0:00:01"},
        {"Atrium-A128", "A", "Excellent", -55, 44, "Infrastructure", "WEP", "00:0C:41:A0:00:03"},
        {"Home-WPA2", "G", "Excellent", -57, 6, "Infrastructure", "WPA2-Personal", "00:0C:41:A0:00:09"},
        {"Velocity-T", "A", "Excellent", -58, 50, "Infrastructure", "Open", "00:0C:41:A0:00:05"},
        {"Lab-WEP64", "G", "Good", -61, 11, "Infrastructure", "WEP", "00:0C:41:A0:00:02"},
        {"Studio-WPA3", "A", "Good", -63, 36, "Infrastructure", "WPA3-Personal", "00:0C:41:A0:00:0A"},
        {"Annex-A", "A", "Good", -66, 149, "Infrastructure", "Open", "00:0C:41:A0:00:04"},
        {"Peer-Cell", "B", "Good", -70, 1, "AdHoc", "Open", "02:0C:41:B0:00:06"},
        {"Faraway", "B", "Fair", -87, 3, "Infrastructure", "Open", "00:0C:41:A0:00:08"},
    };
    const Json networks = run.json().at("networks");
    ASSERT_EQ(networks.size(), std::size(expected)) << run.out;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row &row = expected[i];
        const Json &network = networks.at(i);
        EXPECT_EQ(network.at("name"), row.name) << i;
        EXPECT_EQ(network.at("band"), row.band) << row.name;
        EXPECT_EQ(network.at("signal"), row.signal) << row.name;
        EXPECT_EQ(network.at("dbm"), row.dbm) << row.name;
        EXPECT_EQ(network.at("channel"), row.channel) << row.name;
        EXPECT_EQ(network.at("mode"), row.mode) << row.name;
        EXPECT_EQ(network.at("security"), row.security) << row.name;
        EXPECT_EQ(network.at("bssid"), row.bssid) << row.name;
    }
}

// Without a ready link the values are unknown (null), not texts of nothing.
TEST_F(WlanctlTest, StatusWithoutLinkLeavesTheLinkValuesUnknown)
{
    // The scenario's text: a card with nothing in range.
    ASSERT_TRUE(driver_.ctl({"load", "card variant=4 mac=00:0C:41:5A:10:01\n"}));
    const Json status = wlanctl({"status", "--json"}).json();
    EXPECT_NE(status.at("state"), "Connected");
    for (const char *field : {"rate_mbps", "channel", "frequency_mhz", "dhcp"})
        EXPECT_TRUE(status.at(field).is_null()) << field << ": " << status.at(field);
    const WlanctlRun text = wlanctl({"status"});
    EXPECT_NE(text.out.find("Channel: --\n"), std::string::npos) << text.out;
}

// wlanctl writes an access point's address as wlandrv does, so one can be handed to the other.
TEST_F(WlanctlTest, AddressesAreWrittenAsTheDaemonWritesThem)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const std::string address = wlanctl({"status", "--json"}).json().at("access_point");
    std::string card;
    ASSERT_TRUE(driver_.ctl({"status"}, &card));
    EXPECT_NE(card.find("\"Harbor-G\" " + address), std::string::npos) << address << " in " << card;
    const Json networks = wlanctl({"survey", "--json"}).json().at("networks");
    const std::string faraway = networks.back().at("bssid");
    ASSERT_TRUE(driver_.ctl({"network", "set", faraway, "rssi=-30"}));
    EXPECT_EQ(wlanctl({"survey", "--rescan", "--json"}).json().at("networks").front().at("name"), "Faraway");
}

TEST_F(WlanctlTest, SurveyNamesAreOneALine)
{
    ASSERT_TRUE(driver_.ctl({"network", "add", "Guest Net", "channel=1", "rssi=-90"}));
    const WlanctlRun run = wlanctl({"survey", "--rescan", "--names"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Harbor-G\nAtrium-A128\nHome-WPA2\nVelocity-T\nLab-WEP64\nStudio-WPA3\nAnnex-A\nPeer-Cell\nFaraway\n"
              "Guest Net\n");
}

struct UsageCase {
    std::vector<std::string> args;
    int exitCode;
    const char *errorPart; // in the one line on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsageCase. A failing case then prints as "wlanctl survey --fast" instead of as raw bytes.
void PrintTo(const UsageCase &usage, std::ostream *out)
{
    *out << "wlanctl";
    for (const std::string &word : usage.args)
        *out << ' ' << word;
}

// Deriving from the fixture gives each case its own driver, and the second base supplies
// GetParam().
class WlanctlUsageTest : public WlanctlTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(WlanctlUsageTest, RefusesWithOneLineAndItsExitCode)
{
    const WlanctlRun run = wlanctl(GetParam().args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
    // Counting newlines checks both ends: a message without its final newline counts 0, and one
    // followed by a usage text counts 2 or more.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Commands, WlanctlUsageTest,
                         ::testing::Values(UsageCase{{}, 2, "no command given"},
                                           UsageCase{{"scan"}, 2, "unknown command \"scan\""},
                                           UsageCase{{"survey", "--fast"}, 2, "unknown option --fast"},
                                           UsageCase{{"status", "extra"}, 2, "unexpected argument \"extra\""},
                                           UsageCase{{"survey", "--json=yes"}, 2, "--json takes no value"},
                                           UsageCase{{"--versions"}, 2, "unknown command \"--versions\""}));

TEST_F(WlanctlTest, HelpPerCommandSaysWhatItDoes)
{
    // The first word after the synopsis is the verb of what the command does.
    const std::pair<const char *, const char *> commands[] = {{"status", "Shows"},    {"survey", "Lists"},
                                                              {"connect", "Joins"},   {"disconnect", "Leaves"},
                                                              {"profile", "Manages"}, {"apply-default", "Builds"}};
    for (const auto &[command, verb] : commands)
        for (const char *help : {"--help", "-h"}) {
            const WlanctlRun run = wlanctl({command, help});
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.out.rfind(std::string("usage: wlanctl ") + command, 0), 0u) << run.out;
            EXPECT_NE(run.out.find(std::string("\n\n") + verb + " "), std::string::npos) << run.out;
            // It speaks of the network and the card, not of the window's pages.
            EXPECT_EQ(run.out.find(" page"), std::string::npos) << run.out;
        }
}

TEST_F(WlanctlTest, OverviewAndVersionWithoutACommand)
{
    for (const char *help : {"--help", "-h"}) {
        const WlanctlRun run = wlanctl({help});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind("usage: wlanctl COMMAND", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("  wlanctl apply-default [--json]\n"), std::string::npos) << run.out;
        // Each command in one line of what it does.
        EXPECT_NE(run.out.find("\n  disconnect      leave the joined network\n"), std::string::npos) << run.out;
    }
    const WlanctlRun version = wlanctl({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "wlanctl " WLAN_VERSION "\n");
}

} // namespace
