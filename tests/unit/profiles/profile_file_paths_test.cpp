// Profile files at paths a person types: every path that cannot be read or written is a
// message naming it and the cause, never an exception, a hang or a half-written file.
#include "profile_file_fixture.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace monitor {
namespace {

mode_t ModeOf(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class ProfilePathTest : public ProfileFileTest {
protected:
    static std::string ExportTo(const std::string &path)
    {
        return ExportProfile(path, Profile("Office", 1), kDefaultProfileFileKey, RandomIvByteSource());
    }
};

struct PathCase {
    const char *name;
    void (*make)(const std::string &path);
    const char *cause;
    bool exportReplaces; // a symbolic link is replaced, never followed
};

class UnusablePath : public ProfilePathTest, public testing::WithParamInterface<PathCase> {};

TEST_P(UnusablePath, ImportAndExportNameThePathAndTheCause)
{
    const std::string path = folder.file("x.cfg");
    GetParam().make(path);
    const ImportedProfile imported = Import(path);
    EXPECT_NE(imported.error.find("\"" + path + "\": "), std::string::npos) << imported.error;
    EXPECT_NE(imported.error.find(GetParam().cause), std::string::npos) << imported.error;
    const mode_t before = ModeOf(path);
    const std::string exported = ExportTo(path);
    if (GetParam().exportReplaces) {
        EXPECT_EQ(exported, "");
        EXPECT_EQ(ModeOf(path), S_IFREG | 0600);
    } else {
        EXPECT_NE(exported.find("\"" + path + "\": "), std::string::npos) << exported;
        EXPECT_EQ(ModeOf(path), before) << "left as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnusablePath,
    testing::Values(PathCase{"SymlinkLoop",
                             [](const std::string &p) {
                                 ASSERT_EQ(symlink((p + ".other").c_str(), p.c_str()), 0);
                                 ASSERT_EQ(symlink(p.c_str(), (p + ".other").c_str()), 0);
                             },
                             "Too many levels of symbolic links", true},
                    PathCase{"Folder", [](const std::string &p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); },
                             "is a folder", false},
                    PathCase{"Fifo", [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                             "is not a regular file", false}),
    [](const testing::TestParamInfo<PathCase> &info) { return std::string(info.param.name); });

TEST_F(ProfilePathTest, ImportReadsAtMostTheLimitAndOnlyRegularFiles)
{
    const std::string big = Write("big.cfg", "");
    ASSERT_EQ(truncate(big.c_str(), 1LL << 32), 0) << "a sparse 4 GiB file";
    const ImportedProfile imported = Import(big);
    EXPECT_NE(imported.error.find("is larger than " + std::to_string(kMaxProfileFileBytes) + " bytes"),
              std::string::npos)
        << imported.error;
    EXPECT_NE(Import("/dev/zero").error.find("is not a regular file"), std::string::npos);
}

TEST_F(ProfilePathTest, ExportReplacesTheFileWithOneOnlyItsWriterReads)
{
    const std::string path = Write("shared.cfg", "[Notes]\nowner=me\n");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0) << "a file of another user";
    }
    ASSERT_EQ(ExportTo(path), "");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_NE(readWholeFile(path).find("owner=me"), std::string::npos) << "its other content stays";
    EXPECT_NE(readWholeFile(path).find("ProfileName=Office"), std::string::npos);
}

TEST_F(ProfilePathTest, ExportReplacesASymbolicLinkInsteadOfItsTarget)
{
    const std::string target = Write("elsewhere.txt", "not a profile\n");
    const std::string link = folder.file("linked.cfg");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(ExportTo(link), "");
    EXPECT_EQ(readWholeFile(target), "not a profile\n");
    EXPECT_TRUE(S_ISREG(ModeOf(link)));
    EXPECT_EQ(ModeOf(link) & 07777, 0600u);
    EXPECT_NE(readWholeFile(link).find("ProfileName=Office"), std::string::npos);
}

// A disk that fills up while the file is written: the export says so and the old file
// stays whole. The child process's file size limit stands in for the full disk.
TEST_F(ProfilePathTest, AnExportThatCannotBeWrittenWholeFailsAndKeepsTheOldFile)
{
    const std::string old = "[BASIC]\nProfileName=Old\n";
    const std::string path = Write("old.cfg", old);
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{64, 64};
        setrlimit(RLIMIT_FSIZE, &small);
        const std::string error = ExportTo(path);
        (void)!write(channel[1], error.data(), error.size());
        _exit(0);
    }
    close(channel[1]);
    std::string error;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    EXPECT_NE(error.find("Cannot write the profile file \"" + path + "\": File too large"), std::string::npos) << error;
    EXPECT_EQ(readWholeFile(path), old);
    size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder.file("")))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file left behind";
}

} // namespace
} // namespace monitor
