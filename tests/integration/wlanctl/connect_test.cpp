// wlanctl connect against the built-in scenario: the open and WEP networks, a key from a
// pass phrase, a wrong key, the WPA2 and WPA3 networks, and the static-address question.
#include "wlanctl_fixture.h"

#include <array>

#include "vorwep.h"

namespace {

using Json = nlohmann::json;

// One way of joining a network, with what status must report afterwards.
struct JoinCase {
    const char *network;
    // Added after the network's name and --json.
    std::vector<std::string> options;
    const char *input;      // standard input
    const char *encryption; // the Link page's word once joined
    const char *address;    // the DHCP lease of the network's subnet
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const JoinCase &join, std::ostream *out) { *out << join.network; }

// Adds the parameter to the existing fixture through WithParamInterface, since WlanctlTest already
// brings the test base class.
class WlanctlJoinTest : public WlanctlTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(WlanctlJoinTest, JoinsAndStatusShowsTheLink)
{
    const JoinCase &join = GetParam();
    std::vector<std::string> args = {"connect", join.network, "--json"};
    args.insert(args.end(), join.options.begin(), join.options.end());
    const WlanctlRun run = wlanctl(args, join.input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compares the whole object, so an additional member in the output fails the test too.
    EXPECT_EQ(run.json(), (Json{{"result", "connected"}, {"network", join.network}}));
    // A separate process asks for the state, so the link must outlast the connect command that
    // made it.
    const Json status = wlanctl({"status", "--json"}).json();
    EXPECT_EQ(status.at("state"), "Connected");
    EXPECT_EQ(status.at("network"), join.network);
    EXPECT_EQ(status.at("encryption"), join.encryption);
    EXPECT_EQ(status.at("ip_address"), join.address);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, WlanctlJoinTest,
    ::testing::Values(
        JoinCase{"Annex-A", {}, "", "Disabled", "192.168.40.103"},
        JoinCase{"Lab-WEP64", {"--key", "1a2b3c4d5e"}, "", "64 bits", "192.168.20.103"},
        JoinCase{"Atrium-A128", {"--key", "-"}, "00112233445566778899AABBCC\n", "128 bits", "192.168.30.103"},
        JoinCase{"Lab-WEP64", {"--level", "64", "--key=1A2B3C4D5E", "--wait", "20"}, "", "64 bits", "192.168.20.103"},
        // By name alone, not from the survey: the network that hides its name, and one that needs a key.
        JoinCase{"Quiet-Net", {"--hidden"}, "", "Disabled", "192.168.70.103"},
        JoinCase{"Lab-WEP64", {"--hidden", "--key", "1a2b3c4d5e"}, "", "64 bits", "192.168.20.103"},
        JoinCase{"Home-WPA2", {"--passphrase", "-"}, "correct horse battery\n", "WPA2-Personal", "192.168.90.103"},
        JoinCase{"Studio-WPA3", {"--passphrase", "staple in the studio"}, "", "WPA3-Personal", "192.168.100.103"}));

// A hidden network that no scan reports is joined by its name, and only with --hidden.
TEST_F(WlanctlTest, HiddenNetworkOutsideTheSurveyIsJoinedByName)
{
    ASSERT_TRUE(driver_.ctl({"network", "add", "Back Office", "hidden=yes", "wep=00112233445566778899AABBCC",
                             "channel=40", "rssi=-45", "subnet=192.168.91.0/24"}));
    ASSERT_EQ(wlanctl({"survey", "--rescan", "--names"}).out.find("Back Office"), std::string::npos);
    const std::string key = "00112233445566778899aabbcc\n";
    const WlanctlRun refused = wlanctl({"connect", "Back Office", "--key", "-"}, key);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--hidden"), std::string::npos) << refused.err;
    const WlanctlRun run = wlanctl({"connect", "Back Office", "--hidden", "--key", "-"}, key);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json status = wlanctl({"status", "--json"}).json();
    EXPECT_EQ(status.at("network"), "Back Office");
    EXPECT_EQ(status.at("channel"), 40);
    EXPECT_EQ(status.at("ip_address"), "192.168.91.103");
}

TEST_F(WlanctlTest, WrongPassPhraseSaysTheNetworkRefusedItAndIsNeverShown)
{
    const WlanctlRun run = wlanctl({"connect", "Home-WPA2", "--passphrase", "-"}, "wrong horse battery\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\"Home-WPA2\" not joined: The network refused the key"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("horse"), std::string::npos) << "the pass phrase must not be shown";
    std::string card;
    ASSERT_TRUE(driver_.ctl({"status"}, &card));
    EXPECT_NE(card.find("authenticating to \"Home-WPA2\""), std::string::npos) << card;
}

// The key the key library makes of a pass phrase joins a network that uses it.
TEST_F(WlanctlTest, PassPhraseFromStandardInputJoins)
{
    std::array<char, 260> keys{};
    // The key library has to be initialised before it makes a key.
    ASSERT_EQ(Wep_Init(), 1);
    Wep_GenWepKeys("harbour lights", 13, keys.data());
    // Only the first 26 characters are used, the length of a 128-bit key in hex.
    const std::string key(keys.data(), 26);
    // The network is given the library's own key, so the join below works only if wlanctl makes
    // the same key from the phrase.
    ASSERT_TRUE(
        driver_.ctl({"network", "add", "Phrase-Net", "wep=" + key, "channel=6", "rssi=-40", "subnet=192.168.90.0/24"}));
    // The line feed that ends the input must not count as part of the phrase, or the key would
    // come out different.
    const WlanctlRun run =
        wlanctl({"connect", "Phrase-Net", "--passphrase", "-", "--level", "128"}, "harbour lights\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The phrase must not be echoed to standard output.
    EXPECT_EQ(run.out.find("harbour"), std::string::npos);
    const Json status = wlanctl({"status", "--json"}).json();
    EXPECT_EQ(status.at("network"), "Phrase-Net");
    EXPECT_EQ(status.at("encryption"), "128 bits");
}

TEST_F(WlanctlTest, WrongKeySaysTheNetworkRefusedItWithExitOne)
{
    const WlanctlRun run = wlanctl({"connect", "Lab-WEP64", "--key", "-"}, "0102030405\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\"Lab-WEP64\" not joined: The network refused the key"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("0102030405"), std::string::npos) << "the key must not be shown";
    std::string card;
    ASSERT_TRUE(driver_.ctl({"status"}, &card));
    EXPECT_NE(card.find("authenticating to \"Lab-WEP64\""), std::string::npos) << card;
}

TEST_F(WlanctlTest, DisconnectLeavesTheNetworkUntilTheCardIsToldToJoin)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const WlanctlRun run = wlanctl({"disconnect", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json(), (Json{{"result", "disconnected"}, {"network", "Harbor-G"}}));
    EXPECT_NE(wlanctl({"status", "--json"}).json().at("state"), "Connected");
    // The card would join the strongest open network again within its join delay.
    EXPECT_FALSE(drvtest::waitUntil(
        [&] {
            std::string card;
            return driver_.ctl({"status"}, &card) && card.find("connected to") != std::string::npos;
        },
        std::chrono::milliseconds(1500)))
        << "the card stays off the network";
    const WlanctlRun again = wlanctl({"disconnect", "--json"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.json().at("network"), nullptr) << "no link to leave";
    ASSERT_EQ(wlanctl({"connect", "Harbor-G"}).exitCode, 0) << "the same network joins again";
    EXPECT_EQ(wlanctl({"status", "--json"}).json().at("network"), "Harbor-G");
}

TEST_F(WlanctlTest, KindsThisProgramCannotJoinAreRefusedWithTheReason)
{
    const struct {
        const char *security, *why;
    } kinds[] = {{"enterprise", "Enterprise (802.1X)"}, {"owe", "Enhanced Open"}, {"wpa", "WPA only"}};
    for (const auto &kind : kinds) {
        const std::string name = std::string("Kind-") + kind.security;
        ASSERT_TRUE(driver_.ctl({"network", "add", name, std::string("security=") + kind.security, "rssi=-40"}));
        const WlanctlRun run = wlanctl({"connect", name, "--passphrase", "12345678"});
        EXPECT_EQ(run.exitCode, 1) << kind.security;
        EXPECT_NE(run.err.find(kind.why), std::string::npos) << run.err;
    }
}

struct RefusalCase {
    std::vector<std::string> args;
    int exitCode;
    const char *errorPart;
};

// Prints the command's words, which tell the cases apart better than a number would.
void PrintTo(const RefusalCase &refusal, std::ostream *out)
{
    for (const std::string &word : refusal.args)
        *out << word << ' ';
}

class WlanctlConnectRefusalTest : public WlanctlTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WlanctlConnectRefusalTest, RefusesBeforeTouchingTheCard)
{
    // The card must be linked first, otherwise the same check at the end would prove nothing about
    // the refused command.
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const WlanctlRun run = wlanctl(GetParam().args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
    EXPECT_TRUE(waitForLink("Harbor-G")) << "the card stays where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WlanctlConnectRefusalTest,
    ::testing::Values(
        RefusalCase{{"connect", "Nowhere"}, 1, "no network \"Nowhere\" in the survey"},
        RefusalCase{{"connect", "Quiet-Net"}, 1, "no network \"Quiet-Net\""},
        RefusalCase{{"connect", "Lab-WEP64"}, 2, "needs a WEP key: give --key HEX or --passphrase TEXT"},
        RefusalCase{{"connect", "Lab-WEP64", "--key", "1A2B3C4D"}, 2, "10, 26 or 32 hex digits"},
        RefusalCase{{"connect", "Lab-WEP64", "--key", "1A2B3C4D5G"}, 2, "hex digits only"},
        RefusalCase{{"connect", "Lab-WEP64", "--key", "1A2B3C4D5E", "--level", "128"}, 2, "is 26 hex digits"},
        RefusalCase{{"connect", "Lab-WEP64", "--passphrase", "x"}, 2, "needs --level"},
        RefusalCase{{"connect", "Lab-WEP64", "--key", "1A2B3C4D5E", "--key-index", "5"}, 2, "--key-index takes"},
        RefusalCase{{"connect", "Annex-A", "--key", "1A2B3C4D5E"}, 2, "is an open network"},
        RefusalCase{{"connect", "Home-WPA2"}, 2, "uses WPA2-Personal: give --passphrase TEXT"},
        RefusalCase{{"connect", "Home-WPA2", "--passphrase", "1234567"}, 2, "at least 8 characters"},
        RefusalCase{{"connect", "Home-WPA2", "--key", "1A2B3C4D5E"}, 2, "no --key, --level or --key-index"},
        RefusalCase{{"connect", "Studio-WPA3", "--passphrase", std::string(64, 'a')}, 2, "not 64 hex digits"},
        RefusalCase{{"connect", "Annex-A", "--wait", "0"}, 2, "--wait takes a whole number from 1"},
        RefusalCase{{"connect", std::string(33, 'n'), "--hidden"}, 2, "a network name is 1 to 32 bytes"},
        RefusalCase{{"connect", "", "--hidden"}, 2, "a network name is 1 to 32 bytes"},
        RefusalCase{{"connect"}, 2, "missing the network's name"},
        RefusalCase{{"disconnect", "Harbor-G"}, 2, "unexpected argument \"Harbor-G\""}));

// A key or pass phrase from standard input is one line of a bounded length; an endless
// input (/dev/zero) is refused once the limit is passed.
TEST_F(WlanctlTest, SecretsFromStandardInputAreBounded)
{
    for (const char *option : {"--key", "--passphrase"}) {
        const WlanctlRun run = wlanctl({"connect", "Lab-WEP64", option, "-", "--level", "64"}, std::string(4096, 'a'));
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.err.find(std::string(option) + " -: the line on standard input is longer than 1024 bytes"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_NE(wlanctl({"connect", "Lab-WEP64", "--key", "-"}, "").err.find("nothing on standard input"),
              std::string::npos);
}

// A card with a static address: the window asks whether to switch to DHCP.
class WlanctlStaticCardTest : public ::testing::Test {
protected:
    // Brings its own scenario in place of the built-in one, which is why this fixture derives from
    // the plain test class and not from WlanctlTest.
    drvtest::PrivateDriver driver_{
        drvtest::Options{"card variant=4 mac=00:0C:41:5A:10:01\n"
                         "tcpip static ip=10.1.2.3 mask=255.255.0.0 gateway=10.1.0.1\n"
                         "network \"Open-Net\" channel=6 rssi=-50 subnet=192.168.60.0/24\n"}};

    WlanctlRun wlanctl(const std::vector<std::string> &args) { return RunWlanctl(args, driver_.folder()); }
};

// A command line has no window to ask in, so connect must stop and name both options that would
// answer the question.
TEST_F(WlanctlStaticCardTest, WithoutAnAnswerStopsNamingBoth)
{
    const WlanctlRun run = wlanctl({"connect", "Open-Net"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--dhcp"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--keep-static"), std::string::npos) << run.err;
}

TEST_F(WlanctlStaticCardTest, AnswersGiveTheAddressOfEachChoice)
{
    const std::pair<const char *, const char *> answers[] = {{"--keep-static", "10.1.2.3"},
                                                             {"--dhcp", "192.168.60.103"}};
    for (const auto &[answer, address] : answers) {
        const WlanctlRun run = wlanctl({"connect", "Open-Net", answer});
        ASSERT_EQ(run.exitCode, 0) << answer << ": " << run.err;
        const Json status = wlanctl({"status", "--json"}).json();
        EXPECT_EQ(status.at("network"), "Open-Net") << answer;
        EXPECT_EQ(status.at("ip_address"), address) << answer;
    }
}

} // namespace
