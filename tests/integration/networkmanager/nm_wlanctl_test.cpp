// wlanctl beside the NetworkManager backend: without NetworkManager it says why there is no
// adapter. (Built where wlanctl is: not in the ThreadSanitizer build.)
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "nm_fixture.h"

namespace nmtest {
namespace {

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
    FILE *run = popen(("'" + drvtest::programDir() + "/wlanctl' status 2>&1").c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, run))
        said += buffer;
    EXPECT_EQ(WEXITSTATUS(pclose(run)), 1) << said;
    EXPECT_NE(said.find("no wireless adapter found: NetworkManager is not running"), std::string::npos) << said;
}

} // namespace
} // namespace nmtest
