// wlanctl beside other writers of the store and with files it cannot use: parallel
// imports each keep their name, and a write the store or the disk refuses is reported,
// never passed off as done.
#include "wlanctl_fixture.h"

#include <unistd.h>

#include <fstream>
#include <thread>

#include "rules/profile_file.h"
#include "rules/record_text.h"
#include "sqlite_text.h"
#include "temp_folder.h"

namespace {

class WlanctlWritersTest : public WlanctlTest {
protected:
    std::string store() const { return driver_.folder() + "/registry.db"; }

    std::string profileFile(const std::string &name, int level = 0)
    {
        WLAN_Profile_Ex profile{};
        monitor::CopyToField(profile.Profile.cProfileName, name);
        profile.Profile.Config.OperatingModeID = 1;
        profile.Profile.Wep.EncryptionLevel = static_cast<uint8_t>(level);
        profile.Ip.blDhcpEnabled = 1;
        monitor::CopyToField(profile.Ip.cIpAddress, "192.168.100.100");
        monitor::CopyToField(profile.Ip.cNetMask, "255.255.255.0");
        monitor::CopyToField(profile.Ip.cGateway, "192.168.100.1");
        monitor::CopyToField(profile.Ip.cDnsServer, "192.168.100.1,192.168.100.2");
        std::string file = driver_.folder() + "/" + name + ".cfg";
        EXPECT_EQ(monitor::ExportProfile(file, profile, monitor::kDefaultProfileFileKey, monitor::RandomIvByteSource()),
                  "");
        return file;
    }

    std::string listed() { return wlanctl({"profile", "list"}).out; }

    // Damage that only the whole check sees: the index entry of a value nobody reads no
    // longer matches its row. Reads go on; every write of a new connection is refused, as
    // a read-only or full store refuses it.
    void refuseWrites()
    {
        ASSERT_EQ(RunProgram(drvtest::programDir() + "/wlanreg", {"add", "HKLM\\Damage", "Marker", "REG_SZ", "x"},
                             driver_.folder())
                      .exitCode,
                  0);
        ASSERT_EQ(sqliteText(store(), "PRAGMA wal_checkpoint(TRUNCATE)"), "0");
        std::string bytes = readWholeFile(store());
        bool changed = false;
        for (size_t at = bytes.find("MARKER"); at != std::string::npos; at = bytes.find("MARKER", at + 1))
            if (at < 6 || bytes.compare(at - 6, 6, "Marker") != 0) {
                bytes[at + 5] = 'S';
                changed = true;
            }
        ASSERT_TRUE(changed) << "the index entry";
        std::ofstream(store(), std::ios::binary | std::ios::in | std::ios::out) << bytes;
        ASSERT_EQ(sqliteText(store(), "PRAGMA quick_check"), "ok");
        ASSERT_NE(sqliteText(store(), "PRAGMA integrity_check"), "ok");
    }
};

TEST_F(WlanctlWritersTest, ParallelImportsKeepEveryName)
{
    constexpr int kWriters = 8;
    std::vector<std::string> files;
    for (int i = 0; i < kWriters; ++i)
        files.push_back(profileFile("Parallel" + std::to_string(i)));
    std::vector<WlanctlRun> runs(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] { runs[i] = wlanctl({"profile", "import", files[i]}); });
    for (std::thread &writer : writers)
        writer.join();
    const std::string list = listed();
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].err;
        EXPECT_NE(list.find("Parallel" + std::to_string(i)), std::string::npos) << list;
    }
}

TEST_F(WlanctlWritersTest, WritesTheStoreRefusesFailNamingTheStore)
{
    ASSERT_EQ(wlanctl({"profile", "import", profileFile("Office")}).exitCode, 0);
    const std::string file = profileFile("Home");
    const std::string before = listed();
    refuseWrites();
    const std::vector<std::string> commands[] = {
        {"profile", "delete", "Office"}, {"default"}, {"profile", "import", file}, {"profile", "activate", "Office"}};
    for (const std::vector<std::string> &command : commands) {
        const WlanctlRun run = wlanctl(command);
        EXPECT_EQ(run.exitCode, 1) << command[0] << " " << run.out;
        EXPECT_NE(run.err.find("registry store " + store() + ": damaged registry store"), std::string::npos) << run.err;
    }
    EXPECT_EQ(listed(), before);
}

TEST_F(WlanctlWritersTest, AStoreThatCannotBeOpenedIsNamedWithItsCause)
{
    const std::string saved = std::getenv("WLAN_REGISTRY");
    const std::string folder = driver_.folder() + "/store-folder";
    std::filesystem::create_directory(folder);
    setenv("WLAN_REGISTRY", folder.c_str(), 1);
    const WlanctlRun run = wlanctl({"status"});
    setenv("WLAN_REGISTRY", saved.c_str(), 1);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("registry store " + folder + ": is a directory"), std::string::npos) << run.err;
}

TEST_F(WlanctlWritersTest, ImportOfAnUnreachablePathNamesItAndTheCause)
{
    const std::string loop = driver_.folder() + "/loop.cfg";
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    const WlanctlRun run = wlanctl({"profile", "import", loop});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "wlanctl: Cannot read the profile file \"" + loop + "\": Too many levels of symbolic links.\n");
}

// A disk that fills up during the export (the file size limit of the shell stands in for
// it): exit 1, and the file that was there stays whole.
TEST_F(WlanctlWritersTest, AnExportThatCannotBeWrittenFailsAndKeepsTheOldFile)
{
    ASSERT_EQ(wlanctl({"profile", "import", profileFile("Office", 3)}).exitCode,
              0); // keys and addresses: past 512 bytes
    const std::string target = driver_.folder() + "/kept.cfg";
    std::ofstream(target) << "[BASIC]\nProfileName=Old\n";
    const std::string shell = "trap '' XFSZ; ulimit -f 1 && exec \"$0\" profile export --force Office \"$1\"";
    const WlanctlRun run = RunProgram("/bin/sh", {"-c", shell, WLANCTL_PATH, target}, driver_.folder());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.err.find("Cannot write the profile file \"" + target + "\": File too large"), std::string::npos)
        << run.err;
    EXPECT_EQ(readWholeFile(target), "[BASIC]\nProfileName=Old\n");
}

} // namespace
