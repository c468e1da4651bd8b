// wlanctl's bash completion, as bash runs it when a person presses Tab: the words so far,
// the candidates it offers. Names of networks and profiles come from wlanctl itself.
#include "wlanctl_fixture.h"

#include <filesystem>

#include "rules/profile_file.h"
#include "rules/record_text.h"

namespace {

// The last word is the one being completed; the candidates come back one a line.
constexpr char kCompleteScript[] = R"(
source /usr/share/bash-completion/bash_completion || exit 3
source "$WLANCTL_COMPLETION" || exit 3
PATH=$WLANCTL_DIR:$PATH
COMP_WORDS=(wlanctl "$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE="${COMP_WORDS[*]}"
COMP_POINT=${#COMP_LINE}
_wlanctl wlanctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}"
)";

class WlanctlCompletionTest : public WlanctlTest {
protected:
    std::string complete(const std::vector<std::string> &words)
    {
        const std::string program = WLANCTL_PATH;
        std::vector<std::string> args = {"-c",
                                         std::string("WLANCTL_COMPLETION='") + WLANCTL_COMPLETION + "' WLANCTL_DIR='" +
                                             std::filesystem::path(program).parent_path().string() + "'\n" +
                                             kCompleteScript,
                                         "bash"};
        args.insert(args.end(), words.begin(), words.end());
        const WlanctlRun run = RunProgram("/bin/bash", args, driver_.folder());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
};

TEST_F(WlanctlCompletionTest, CommandsAndOptions)
{
    EXPECT_EQ(complete({"a"}), "apply-default\n");
    EXPECT_EQ(complete({"d"}), "disconnect\n");
    EXPECT_EQ(complete({"--v"}), "--version\n");
    EXPECT_EQ(complete({"connect", "Harbor-G", "--h"}), "--hidden\n--help\n");
    EXPECT_EQ(complete({"profile", "export", "Office", "x.cfg", "--f"}), "--force\n");
}

TEST_F(WlanctlCompletionTest, NetworkNamesInRange)
{
    ASSERT_TRUE(driver_.ctl({"network", "add", "Guest Net", "channel=1", "rssi=-90"}));
    ASSERT_EQ(wlanctl({"survey", "--rescan"}).exitCode, 0);
    EXPECT_EQ(complete({"connect", "A"}), "Atrium-A128\nAnnex-A\n");
    // A name with a blank comes quoted for the shell.
    EXPECT_EQ(complete({"connect", "Gu"}), "Guest\\ Net\n");
    EXPECT_EQ(complete({"connect", "Quiet"}), "") << "a hidden name is not offered";
}

TEST_F(WlanctlCompletionTest, ProfileNames)
{
    WLAN_Profile_Ex profile{};
    monitor::CopyToField(profile.Profile.cProfileName, "Office");
    const std::string file = driver_.folder() + "/office.cfg";
    ASSERT_EQ(monitor::ExportProfile(file, profile, monitor::kDefaultProfileFileKey, monitor::RandomIvByteSource()),
              "");
    ASSERT_EQ(wlanctl({"profile", "import", file}).exitCode, 0);
    ASSERT_EQ(wlanctl({"apply-default"}).exitCode, 0);
    for (const char *action : {"show", "activate", "delete", "export"})
        EXPECT_EQ(complete({"profile", action, ""}), "Default\nOffice\n") << action;
    EXPECT_EQ(complete({"profile", "show", "o"}), "") << "the case as stored";
    EXPECT_EQ(complete({"profile", "list", ""}), "--json\n--help\n--names\n");
}

} // namespace
