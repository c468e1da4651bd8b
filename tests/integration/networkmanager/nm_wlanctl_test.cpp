// wlanctl beside the NetworkManager backend: without NetworkManager it says why there is no
// adapter; with a frozen one a survey fails instead of finding nothing. (Built where wlanctl
// is: not in the ThreadSanitizer build.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sys/wait.h>

#include "nm_fixture.h"

namespace nmtest {
namespace {

struct WlanctlRun {
    int exitCode;
    std::string said; // standard output and error
};

WlanctlRun RunWlanctl(const std::string &args)
{
    FILE *run = popen(("'" + drvtest::programDir() + "/wlanctl' " + args + " 2>&1").c_str(), "r");
    if (!run)
        return {-1, "cannot start wlanctl"};
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, run))
        said += buffer;
    return {WEXITSTATUS(pclose(run)), said};
}

class WlanctlWithoutNetworkManager : public NmFixture {
protected:
    WlanctlWithoutNetworkManager()
        : NmFixture({}, Surroundings{nullptr, false, "wlan0", false})
    {
    }
};

TEST_F(WlanctlWithoutNetworkManager, SaysNetworkManagerIsNotRunning)
{
    ASSERT_TRUE(waitUntil([&] { return log().find("NetworkManager is not running") != std::string::npos; })) << log();
    const WlanctlRun run = RunWlanctl("status");
    EXPECT_EQ(run.exitCode, 1) << run.said;
    EXPECT_NE(run.said.find("no wireless adapter found: NetworkManager is not running"), std::string::npos) << run.said;
}

class WlanctlFrozenNetworkManager : public NmFixture {
protected:
    WlanctlFrozenNetworkManager()
        : NmFixture({{"Harbor-Open", "00:1B:2C:00:00:01", 2, 2437, 54000, 80, "none"}})
    {
    }
};

TEST_F(WlanctlFrozenNetworkManager, ASurveyFailsInsteadOfFindingNothing)
{
    const WlanctlRun before = RunWlanctl("survey --rescan");
    ASSERT_EQ(before.exitCode, 0) << before.said;
    EXPECT_NE(before.said.find("Harbor-Open"), std::string::npos) << before.said;
    mock->freezeNetworkManager(true);
    const auto frozen = std::chrono::steady_clock::now();
    // Through the daemon's own re-reading of the device (every 2 s): every query answered
    // from the last known state, all before a single call to the frozen NetworkManager
    // could have timed out (5 s).
    WlanctlRun status{};
    while (std::chrono::steady_clock::now() - frozen < std::chrono::seconds(3)) {
        status = RunWlanctl("status");
        EXPECT_EQ(status.exitCode, 0) << status.said;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - frozen, std::chrono::seconds(5)) << status.said;
    const WlanctlRun during = RunWlanctl("survey --rescan");
    EXPECT_EQ(during.exitCode, 1) << during.said;
    EXPECT_NE(during.said.find("the survey failed"), std::string::npos) << during.said;
    mock->freezeNetworkManager(false);
}

} // namespace
} // namespace nmtest
