// What `wlanctl status` costs as a process: one connection to the daemon (the NIC
// library borrows the adapter library's), and no Unicode library mapped for WLAN.INI;
// on both families, whose TCP/IP reads differ (the 9x family asks by card name).
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "wlanctl_fixture.h"

namespace {

// Sets a variable for the programs this test starts, and restores it.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::string &value)
        : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    std::optional<std::string> old_;
};

struct ProcessReport {
    int driverConnections = -1;
    std::string maps;
};

class WlanctlProcessTest : public WlanctlTest, public ::testing::WithParamInterface<const char *> {
protected:
    WlanctlProcessTest()
        : WlanctlTest(FamilyOptions(GetParam()))
    {
    }
    static drvtest::Options FamilyOptions(const char *windows)
    {
        drvtest::Options options;
        options.windows = windows;
        return options;
    }

    ProcessReport statusReport(const std::vector<std::string> &extra = {}, nlohmann::json *status = nullptr)
    {
        const std::string path = driver_.folder() + "/process-report.txt";
        const ScopedVariable preload("LD_PRELOAD", WLANCTL_PROCESS_REPORT_LIBRARY);
        const ScopedVariable report("PROCESS_REPORT", path);
        // The sanitizer's runtime would insist on coming first among the libraries.
        const ScopedVariable sanitizer("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
        std::vector<std::string> args = {"status"};
        args.insert(args.end(), extra.begin(), extra.end());
        const WlanctlRun run = wlanctl(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        if (status && run.exitCode == 0)
            *status = run.json();
        std::ifstream in(path);
        ProcessReport result;
        std::string label;
        std::getline(in, label, ':');
        in >> result.driverConnections;
        std::ostringstream rest;
        rest << in.rdbuf();
        result.maps = rest.str();
        return result;
    }
};

TEST_P(WlanctlProcessTest, StatusWithALinkMakesOneDriverConnection)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    nlohmann::json status;
    const ProcessReport report = statusReport({"--json"}, &status);
    EXPECT_EQ(report.driverConnections, 1);
    // The NIC library was loaded and asked: the borrowed connection carried its requests.
    EXPECT_NE(report.maps.find("libkelvanic"), std::string::npos);
    EXPECT_EQ(status.value("ip_address", ""), "192.168.10.103");
    EXPECT_EQ(status.value("dhcp", false), true);
}

TEST_P(WlanctlProcessTest, StatusMapsNoUnicodeLibrary)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const ProcessReport report = statusReport();
    ASSERT_NE(report.maps.find("libtaminab.so"), std::string::npos) << "the report lists the mapped libraries";
    EXPECT_EQ(report.maps.find("libicu"), std::string::npos) << report.maps;
    EXPECT_EQ(report.maps.find("libsimpleini"), std::string::npos) << report.maps;
}

INSTANTIATE_TEST_SUITE_P(Families, WlanctlProcessTest, ::testing::Values("xp", "98"));

} // namespace
