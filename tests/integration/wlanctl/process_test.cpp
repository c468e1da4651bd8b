// What `wlanctl status` costs as a process: one connection to the daemon (the NIC
// library borrows the adapter library's), and no Unicode library mapped for WLAN.INI.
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

class WlanctlProcessTest : public WlanctlTest {
protected:
    ProcessReport statusReport(const std::vector<std::string> &extra = {})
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

TEST_F(WlanctlProcessTest, StatusWithALinkMakesOneDriverConnection)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    for (const auto &extra : {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        const ProcessReport report = statusReport(extra);
        EXPECT_EQ(report.driverConnections, 1);
        // The NIC library was loaded and asked: the borrowed connection carried its requests.
        EXPECT_NE(report.maps.find("libkelvanic.so"), std::string::npos);
    }
}

TEST_F(WlanctlProcessTest, StatusMapsNoUnicodeLibrary)
{
    ASSERT_TRUE(waitForLink("Harbor-G"));
    const ProcessReport report = statusReport();
    ASSERT_NE(report.maps.find("libtaminab.so"), std::string::npos) << "the report lists the mapped libraries";
    EXPECT_EQ(report.maps.find("libicu"), std::string::npos) << report.maps;
    EXPECT_EQ(report.maps.find("libsimpleini"), std::string::npos) << report.maps;
}

} // namespace
