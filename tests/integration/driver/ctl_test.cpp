// `wlandrv ctl` as a user runs it: one line, an exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include "private_driver.h"
#include "registry_store.h"

extern char **environ;

namespace drvtest {
namespace {

// The code stays -1 when the program could not be started or did not exit by itself, for instance
// when a signal ended it.
struct CtlRun {
    int code = -1;
    std::string out, err;
};

// wlandrv with these arguments, its output kept in the driver's folder.
CtlRun runWlandrv(const PrivateDriver &driver, std::vector<std::string> args)
{
    // posix_spawn does not search PATH, so the first argument is the full path and also serves as
    // the program to start.
    args.insert(args.begin(), programDir() + "/wlandrv");
    // The pointers lead into the strings of args, so args must not change from here until the
    // program is started.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = driver.folder() + "/ctl.out", err = driver.folder() + "/ctl.err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Truncating drops the output of the previous run in the same folder. Two separate files let a
    // test tell which stream carried the message.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    CtlRun r;
    // posix_spawn returns an error number, not -1, on failure. The wait belongs inside the branch
    // because pid is set only on success.
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    auto slurp = [](const std::string &path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Read only after waitpid, when the program has ended and its output is complete. A file that
    // cannot be opened reads as empty text.
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

CtlRun ctl(const PrivateDriver &driver, std::vector<std::string> args)
{
    args.insert(args.begin(), "ctl");
    return runWlandrv(driver, args);
}

// The first newline must also be the last character: "ok\n" passes, "a\nb\n" and "ok" do not. The
// empty check is needed because size() - 1 would wrap to npos, which is also what find returns
// without a match.
bool oneLine(const std::string &s) { return !s.empty() && s.find('\n') == s.size() - 1; }

// The cases share one daemon and run in order, so each depends on those before it: Cafe must be
// added before it is changed, the second remove fails because the first took the card out, and
// restart is refused because of the suspend above it. Moving or inserting a case can change the
// answers of later ones.
TEST(Ctl, EveryCommandAnswersWithOneLineAndAnExitCode)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char *says;
    } cases[] = {
        {{"status"}, 0, "card running"},
        {{"network", "add", "Cafe", "channel=11", "rssi=-60", "subnet=10.20.0.0/16"}, 0, "added"},
        {{"network", "add", "Twin", "bssid=00:0C:41:A0:00:01"}, 1, "in use"},
        {{"network", "set", "Cafe", "rssi=-75", "wep=0102030405"}, 0, "changed"},
        {{"network", "set", "Cafe", "rssi=loud"}, 1, "bad network field 'rssi=loud'"},
        {{"network", "set", "Nowhere", "rssi=-75"}, 1, "no network \"Nowhere\""},
        {{"network", "remove", "00:0C:41:A0:00:08"}, 0, "\"Faraway\" removed"},
        {{"network", "remove", "Cafe"}, 0, "removed"},
        {{"network", "fly", "Harbor-G"}, 1, "unknown network command"},
        {{"remove"}, 0, "card removed"},
        {{"remove"}, 1, "no card is inserted"},
        {{"status"}, 0, "card removed"},
        {{"insert"}, 0, "card inserted"},
        {{"suspend"}, 0, "suspended"},
        {{"restart"}, 1, "suspended"},
        {{"resume", "standby"}, 0, "standby"},
        {{"resume", "later"}, 1, "malformed"},
        {{"frobnicate"}, 1, "unknown"},
        {{"load", "/nonexistent/scenario"}, 1, "cannot read"},
    };
    for (const auto &c : cases) {
        const CtlRun r = ctl(driver, c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << r.out << r.err;
        // Success is reported on standard output and refusal on standard error, so a message on
        // the wrong stream fails the case.
        const std::string &text = c.code == 0 ? r.out : r.err;
        EXPECT_TRUE(oneLine(text)) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    // A missing command gives 2, unlike the 1 of a command that was refused or, as below, found no
    // daemon.
    EXPECT_EQ(ctl(driver, {}).code, 2);
    driver.stop();
    const CtlRun gone = ctl(driver, {"status"});
    EXPECT_EQ(gone.code, 1);
    EXPECT_NE(gone.err.find("no daemon answers"), std::string::npos) << gone.err;
}

TEST(Ctl, LoadReplacesTheWorldAndTheCard)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    // Subscribed before the load, so that none of its events is missed.
    Subscriber sub;
    ASSERT_TRUE(sub.ok());
    const std::string file = driver.folder() + "/variant2.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before ctl is started.
    std::ofstream(file) << "card variant=2 description=\"Older Card\"\n"
                           "network \"Solo\" channel=36 rssi=-50\n";
    const CtlRun r = ctl(driver, {"load", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("1 networks"), std::string::npos);
    // A load over an inserted card sends what a remove and then an insert would send, in that
    // order.
    EXPECT_EQ(sub.next(4), (std::vector<std::string>{"device 0x8004", "device 0x7", "device 0x8000", "device 0x7"}));
    wlanreg::Value v;
    ASSERT_EQ(wlanreg::Store::process().queryValue(
                  wlanreg::Root::LocalMachine,
                  "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001",
                  "MatchingDeviceId", &v),
              wlanreg::ERROR_SUCCESS);
    EXPECT_EQ(std::string(v.data.begin(), v.data.end()), "pci\\ven_1d5a&dev_0012");

    // The same file now holds a bad channel. The refusal must name the line, and the status must
    // still show variant 2 from the first load.
    std::ofstream(file) << "network \"Bad\" channel=99\n";
    const CtlRun bad = ctl(driver, {"load", file});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;
    EXPECT_NE(ctl(driver, {"status"}).out.find("variant 2"), std::string::npos) << "a bad file changes nothing";
}

// Gives a text even when the value cannot be read, so a comparison fails with a readable
// "<absent>" instead of stopping the test.
std::string driverDesc()
{
    wlanreg::Value v;
    if (wlanreg::Store::process().queryValue(
            wlanreg::Root::LocalMachine,
            "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001", "DriverDesc",
            &v) != wlanreg::ERROR_SUCCESS)
        return "<absent>";
    return std::string(v.data.begin(), v.data.end());
}

// Each refused text is followed by checks on the card, its registry description and the networks.
// The first text has a valid network line before the bad card line, so it also shows that nothing
// is applied until the whole file has been accepted.
TEST(Ctl, ARefusedLoadChangesNothingAndALaterGoodOneWorks)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    const std::string file = driver.folder() + "/refused.txt";
    struct Case {
        std::string text;
        const char *says;
    } cases[] = {
        {"network \"Solo\" channel=36\ncard variant=2 description=\"" + std::string(2000, 'D') + "\"\n",
         "line 2: bad card description: at most 255 bytes"},
        {"card description=\"Two\rLines\"\n", "line 1: bad card description"},
        {"card provider=\"" + std::string(256, 'P') + "\"\n", "line 1: bad card provider"},
    };
    for (const Case &c : cases) {
        std::ofstream(file) << c.text;
        const CtlRun r = ctl(driver, {"load", file});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        const std::string status = ctl(driver, {"status"}).out;
        EXPECT_NE(status.find("card running ({7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}, variant 4)"), std::string::npos)
            << "the card stays in: " << status;
        EXPECT_EQ(driverDesc(), "Dual-Band Wireless Adapter");
        // Solo appears only in the refused text, so changing it must fail, while Harbor-G from the
        // running scenario can still be changed.
        EXPECT_EQ(ctl(driver, {"network", "set", "Solo", "rssi=-50"}).code, 1) << "the scenario stays";
        EXPECT_EQ(ctl(driver, {"network", "set", "Harbor-G", "rssi=-48"}).code, 0);
    }
    // The same daemon takes this load after three refusals, so a refusal must leave nothing behind
    // that blocks the next one.
    std::ofstream(file) << "card variant=2 description=\"Older Card\"\nnetwork \"Solo\" channel=36\n";
    const CtlRun good = ctl(driver, {"load", file});
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_NE(ctl(driver, {"status"}).out.find("card running"), std::string::npos);
    EXPECT_EQ(driverDesc(), "Older Card");
}

// Unlike a bad scenario, this one parses and fails only when the driver file is written. The
// daemon must then report the path with the cause and have the former card, variant 4, running
// again with its old description.
TEST(Ctl, AFailedInstallNamesTheFileAndItsCauseAndBringsTheCardBack)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    // The driver file's folder turned into a plain file: the file cannot be written.
    const std::string drivers = driver.folder() + "/windows/system32/drivers";
    std::filesystem::remove_all(drivers);
    std::ofstream(drivers) << "in the way";
    const std::string file = driver.folder() + "/other.txt";
    std::ofstream(file) << "card variant=2 description=\"Older Card\"\nnetwork \"Solo\" channel=36\n";
    const CtlRun r = ctl(driver, {"load", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot write the driver file " + drivers + "/wlnsim.sys: "), std::string::npos) << r.err;
    // "wlnsim.sys: " is 12 characters long, so a message ending right after it plus a newline
    // would reach exactly 13. Being longer means that some cause was printed.
    EXPECT_GT(r.err.size(), r.err.find("wlnsim.sys: ") + 13) << "a cause follows: " << r.err;
    const std::string status = ctl(driver, {"status"}).out;
    EXPECT_NE(status.find("card running"), std::string::npos) << status;
    EXPECT_NE(status.find("variant 4"), std::string::npos) << status;
    EXPECT_EQ(driverDesc(), "Dual-Band Wireless Adapter");

    // Only the obstacle is removed and the folder is not made again here, yet the same load must
    // now succeed.
    std::filesystem::remove(drivers);
    EXPECT_EQ(ctl(driver, {"load", file}).code, 0);
    EXPECT_NE(ctl(driver, {"status"}).out.find("variant 2"), std::string::npos);
}

// An empty file is a valid scenario without networks. /dev/zero never ends, so the reader has to
// stop at its limit of 61440 bytes instead of reading to the end of the file.
TEST(Ctl, ScenarioFilesAreBoundedAndAnEmptyOneIsLoaded)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    const std::string empty = driver.folder() + "/empty.txt";
    std::ofstream(empty).close();
    const CtlRun loaded = ctl(driver, {"load", empty});
    EXPECT_EQ(loaded.code, 0) << loaded.err;
    EXPECT_NE(loaded.out.find("0 networks"), std::string::npos) << loaded.out;
    const CtlRun zero = ctl(driver, {"load", "/dev/zero"});
    EXPECT_EQ(zero.code, 1);
    EXPECT_NE(zero.err.find("/dev/zero is larger than 61440 bytes"), std::string::npos) << zero.err;

    // runWlandrv waits for the program to exit, so this relies on serve refusing the file instead
    // of staying up to serve.
    const CtlRun serve = runWlandrv(driver, {"serve", "--scenario", "/dev/zero"});
    EXPECT_EQ(serve.code, 1);
    EXPECT_NE(serve.err.find("/dev/zero is larger than 61440 bytes"), std::string::npos) << serve.err;
}

// The scenario is handed over before the start, so the error shows up as a daemon that is not
// running and a log that names the line and the field.
TEST(Ctl, ServeRefusesABadScenarioFile)
{
    Options o;
    o.scenario = "network \"X\" mode=sideways\n";
    PrivateDriver driver(o);
    EXPECT_FALSE(driver.running());
    EXPECT_NE(driver.log().find("line 1: bad network field 'mode=sideways'"), std::string::npos) << driver.log();
}

// The socket's folder is made private when wlandrv creates it; one that was there is
// refused unless it already is private, and never changed.
TEST(Ctl, ServeNeverChangesAFolderItDidNotCreate)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    struct stat st {};
    ASSERT_EQ(stat((driver.folder() + "/run").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "the folder it created";
    driver.stop();
    const std::string saved = std::getenv("WLAN_DRIVER");
    for (const mode_t mode : {01777, 0755, 0770}) {
        SCOPED_TRACE(mode);
        const std::string folder = driver.folder() + "/shared" + std::to_string(mode);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chmod(folder.c_str(), mode), 0);
        setenv("WLAN_DRIVER", (folder + "/driver.sock").c_str(), 1);
        const CtlRun serve = runWlandrv(driver, {"serve"});
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(serve.code, 1);
        EXPECT_NE(serve.err.find("the socket folder " + folder + " must be a folder of user"), std::string::npos)
            << serve.err;
        EXPECT_FALSE(std::filesystem::exists(folder + "/driver.sock"));
    }
    setenv("WLAN_DRIVER", saved.c_str(), 1);
}

} // namespace
} // namespace drvtest
