// wlanctl beside the NetworkManager backend: without NetworkManager it says why there is no
// adapter; with a frozen one a survey fails instead of finding nothing; a WPA2 network joins
// with a pass phrase from standard input, and a refused one gives the person's own network
// back. (Built where wlanctl is: not in the ThreadSanitizer build.)
#include <gtest/gtest.h>

#include <chrono>

#include "nm_fixture.h"
#include "wlanctl_runner.h"

namespace nmtest {
namespace {

// wlanctl run against the fixture's wlandrv, with `input` on its standard input.
class NmWlanctlTest : public NmFixture {
protected:
    using NmFixture::NmFixture;

    WlanctlRun wlanctl(const std::vector<std::string> &args, const std::string &input = {})
    {
        return RunWlanctl(args, driver->folder(), input);
    }
};

class WlanctlWithoutNetworkManager : public NmWlanctlTest {
protected:
    WlanctlWithoutNetworkManager()
        : NmWlanctlTest({}, Surroundings{nullptr, false, "wlan0", false})
    {
    }
};

TEST_F(WlanctlWithoutNetworkManager, SaysNetworkManagerIsNotRunning)
{
    ASSERT_TRUE(waitUntil([&] { return log().find("NetworkManager is not running") != std::string::npos; })) << log();
    const WlanctlRun run = wlanctl({"status"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no wireless adapter found: NetworkManager is not running"), std::string::npos) << run.err;
}

class WlanctlFrozenNetworkManager : public NmWlanctlTest {
protected:
    WlanctlFrozenNetworkManager()
        : NmWlanctlTest({{"Harbor-Open", "00:1B:2C:00:00:01", 2, 2437, 54000, 80, "none"}})
    {
    }

private:
    LongNetworkManagerCalls longCalls_;
};

TEST_F(WlanctlFrozenNetworkManager, ASurveyFailsInsteadOfFindingNothing)
{
    const WlanctlRun before = wlanctl({"survey", "--rescan"});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_NE(before.out.find("Harbor-Open"), std::string::npos) << before.out;
    mock->freezeNetworkManager(true);
    const auto frozen = std::chrono::steady_clock::now();
    // Through the daemon's own re-reading of the device (every 2 s): every query answered
    // from the last known state.
    while (std::chrono::steady_clock::now() - frozen < std::chrono::seconds(3)) {
        const WlanctlRun status = wlanctl({"status"});
        EXPECT_EQ(status.exitCode, 0) << status.err;
    }
    const WlanctlRun during = wlanctl({"survey", "--rescan"});
    EXPECT_EQ(during.exitCode, 1) << during.out;
    EXPECT_NE(during.err.find("the survey failed"), std::string::npos) << during.err;
    mock->freezeNetworkManager(false);
}

constexpr const char *kPassPhrase = "correct horse battery";

// The person's own connection on the open network, a WPA2 network that takes one pass phrase.
class WlanctlWpa2OnNetworkManager : public NmWlanctlTest {
protected:
    WlanctlWpa2OnNetworkManager()
        : NmWlanctlTest({{"Harbor-Open", "00:1B:2C:00:00:01", 2, 2437, 54000, 80, "none"},
                         {"Home-WPA2", "00:1B:2C:00:00:03", 2, 5180, 300000, 90, "wpa"}},
                        Surroundings{"Harbor-Open"})
    {
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NmWlanctlTest::SetUp());
        ASSERT_TRUE(mock->checkPassPhrase("Home-WPA2", kPassPhrase));
        ASSERT_TRUE(onOwnNetwork());
    }
    bool onOwnNetwork()
    {
        return waitUntil([&] { return mock->activeConnectionId() == "Own"; });
    }
};

TEST_F(WlanctlWpa2OnNetworkManager, APassPhraseFromStandardInputJoinsWithWpaPsk)
{
    const WlanctlRun run = wlanctl({"connect", "Home-WPA2", "--passphrase", "-"}, std::string(kPassPhrase) + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << log();
    const WlanctlRun status = wlanctl({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(status.json().at("network"), "Home-WPA2") << status.out;
    EXPECT_EQ(status.json().at("security"), "WPA2-Personal") << status.out;
    EXPECT_EQ(mock->activeConnectionId(), kConnectionId);
    const auto saved = ours();
    ASSERT_EQ(saved.size(), 1u);
    const std::string *keyManagement = find<std::string>(saved.front(), "802-11-wireless-security", "key-mgmt");
    const std::string *psk = find<std::string>(saved.front(), "802-11-wireless-security", "psk");
    ASSERT_TRUE(keyManagement && psk);
    EXPECT_EQ(*keyManagement, "wpa-psk");
    EXPECT_EQ(*psk, kPassPhrase);
    for (const std::string &said : {run.out, run.err, log()})
        EXPECT_EQ(said.find("horse"), std::string::npos) << "the pass phrase is never shown nor logged: " << said;
}

TEST_F(WlanctlWpa2OnNetworkManager, ARefusedPassPhraseSaysSoAndGivesThePersonsNetworkBack)
{
    const WlanctlRun run = wlanctl({"connect", "Home-WPA2", "--passphrase", "-"}, "wrong horse battery\n");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.err.find("\"Home-WPA2\" not joined: The network refused the key"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("horse"), std::string::npos) << "the pass phrase must not be shown";
    EXPECT_TRUE(onOwnNetwork()) << mock->activeConnectionId() << "\n" << log();
}

} // namespace
} // namespace nmtest
