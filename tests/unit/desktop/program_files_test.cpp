// Where the monitor finds its data and the user's WLAN.INI: the build folder in place,
// an installed tree with the user's copy made on first start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/program_files.h"

namespace {

namespace fs = std::filesystem;
using monitor::LocateProgramFiles;

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the content of a file that is already there. The stream is a temporary, so it is closed
// at the end of the statement and the text can be read right after it.
void Write(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The mask drops the file type and keeps the permission bits; 0 means that the file could not be
// examined.
unsigned ModeOf(const fs::path &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Lays out an install prefix and a config folder below a fresh temporary root. The code under test
// is given only bin and config, so it has to find share by its place relative to bin. SetUp
// creates bin alone; the other folders appear when a test writes into them.
class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/program-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        bin = root / "prefix" / "bin";
        share = root / "prefix" / "share" / "qrx72db";
        config = root / "config";
        fs::create_directories(bin);
    }
    void TearDown() override { fs::remove_all(root); }

    // The trailing slash is part of the form: dataDir is expected to end with one as well.
    std::string binDir() const { return bin.string() + "/"; }

    fs::path root, bin, share, config;
};

TEST_F(ProgramFiles, TheProgramFolderIsUsedInPlaceWhenItHoldsWlanIni)
{
    Write(bin / "WLAN.INI", "[Monitor]\n");
    // An installed file is present too, which shows that the one in the program folder comes
    // first.
    Write(share / "WLAN.INI", "installed\n");
    const monitor::ProgramFiles files = LocateProgramFiles(binDir(), config.string());
    EXPECT_EQ(files.dataDir, binDir());
    EXPECT_EQ(files.configPath, (bin / "WLAN.INI").string());
    EXPECT_TRUE(files.problem.empty()) << files.problem;
    EXPECT_FALSE(fs::exists(config / "qrx72db")) << "nothing is copied for a program folder used in place";
}

TEST_F(ProgramFiles, WithoutAnyWlanIniTheProgramFolderIsNamed)
{
    const monitor::ProgramFiles files = LocateProgramFiles(binDir(), config.string());
    EXPECT_EQ(files.dataDir, binDir());
    EXPECT_EQ(files.configPath, (bin / "WLAN.INI").string()); // the start reports it missing
}

TEST_F(ProgramFiles, AnInstalledProgramMakesTheUsersCopyOnceAndKeepsIt)
{
    Write(share / "WLAN.INI", "[DefaultSetting]\nFirst=1\n");
    const fs::path copy = config / "qrx72db" / "WLAN.INI";
    const monitor::ProgramFiles first = LocateProgramFiles(binDir(), config.string());
    EXPECT_EQ(first.dataDir, share.string() + "/");
    EXPECT_EQ(first.configPath, copy.string());
    EXPECT_TRUE(first.problem.empty()) << first.problem;
    EXPECT_EQ(ReadAll(copy), "[DefaultSetting]\nFirst=1\n");
    // The folder and the copy are open to their owner alone, whatever mode the installed file has.
    EXPECT_EQ(ModeOf(copy), 0600u);
    EXPECT_EQ(ModeOf(copy.parent_path()), 0700u);

    Write(copy, "[DefaultSetting]\nFirst=0\n"); // the user's change
    // The installed file gains a new line, as after an update. The second start must neither merge
    // it into the user's copy nor write the user's change back.
    Write(share / "WLAN.INI", "[DefaultSetting]\nFirst=1\nNew=1\n");
    const monitor::ProgramFiles again = LocateProgramFiles(binDir(), config.string());
    EXPECT_EQ(again.configPath, copy.string());
    EXPECT_EQ(ReadAll(copy), "[DefaultSetting]\nFirst=0\n");
    EXPECT_EQ(ReadAll(share / "WLAN.INI"), "[DefaultSetting]\nFirst=1\nNew=1\n");
}

TEST_F(ProgramFiles, WithoutAPlaceForTheCopyTheInstalledFileIsReadAndTheCauseGiven)
{
    Write(share / "WLAN.INI", "installed\n");
    // A plain file in the folder's place makes creating the folder fail even for root, which
    // taking away write permission would not do.
    Write(config / "qrx72db", "a file where the folder belongs\n");
    const struct {
        std::string configHome;
        std::string cause;
    } cases[] = {
        {config.string(), "cannot make " + (config / "qrx72db" / "WLAN.INI").string()},
        {"", "neither XDG_CONFIG_HOME nor HOME is set"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.configHome);
        const monitor::ProgramFiles files = LocateProgramFiles(binDir(), c.configHome);
        EXPECT_EQ(files.configPath, (share / "WLAN.INI").string());
        EXPECT_EQ(files.dataDir, share.string() + "/");
        EXPECT_NE(files.problem.find(c.cause), std::string::npos) << files.problem;
    }
}

// An absolute XDG_CONFIG_HOME is taken as it is; otherwise .config below HOME is used, and without
// HOME the result is empty.
TEST(UserConfigHome, FollowsTheBaseDirectoryRules)
{
    struct Case {
        const char *xdg;
        const char *home;
        std::string expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg"},
        {"relative/cfg", "/home/u", "/home/u/.config"}, // only absolute paths count
        {nullptr, "/home/u", "/home/u/.config"},
        {nullptr, nullptr, ""},
    };
    const char *savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char *savedHome = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate the pointers that getenv
    // returned.
    const std::string xdgBefore = savedXdg ? savedXdg : "", homeBefore = savedHome ? savedHome : "";
    for (const Case &c : cases) {
        c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(monitor::UserConfigHome(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The old pointers serve only as a null test here, so a variable that was unset becomes unset
    // again and not empty. Tests in the same process share the environment, so both must be
    // restored.
    savedXdg ? setenv("XDG_CONFIG_HOME", xdgBefore.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome ? setenv("HOME", homeBefore.c_str(), 1) : unsetenv("HOME");
}

} // namespace
