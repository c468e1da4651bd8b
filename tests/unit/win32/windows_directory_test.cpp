#include <gtest/gtest.h>

#include "emulated_windows.h"
#include "scoped_env.h"

namespace {

// An empty variable counts as unset and passes the choice on to the next. windir is used as it
// stands but for trailing slashes, while the other two get a fixed subdirectory added.
TEST(WindowsDirectory, ComesFromWindirThenStateHomeThenHome)
{
    struct Case {
        const char *what;
        std::optional<std::string> windir, stateHome, home;
        std::string expected;
    } cases[] = {
        {"windir", "/srv/win", "/state", "/home/u", "/srv/win"},
        {"windir with trailing slashes", "/srv/win//", std::nullopt, "/home/u", "/srv/win"},
        {"empty windir", "", "/state", "/home/u", "/state/wlan/windows"},
        {"state home", std::nullopt, "/state/", "/home/u", "/state/wlan/windows"},
        {"home", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/state/wlan/windows"},
        {"empty state home", std::nullopt, "", "/home/u/", "/home/u/.local/state/wlan/windows"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv env;
        env.Set("windir", c.windir).Set("XDG_STATE_HOME", c.stateHome).Set("HOME", c.home);
        EXPECT_EQ(win32::WindowsDirectory(), c.expected);
    }
}

// The home directory differs between machines, so only the end of the path is compared. The size
// check comes first because the subtraction below would wrap for a shorter path.
TEST(WindowsDirectory, WithoutHomeFallsBackToTheUserDatabase)
{
    ScopedEnv env;
    env.Set("windir", std::nullopt).Set("XDG_STATE_HOME", std::nullopt).Set("HOME", std::nullopt);
    const std::string directory = win32::WindowsDirectory();
    const std::string suffix = "/.local/state/wlan/windows";
    ASSERT_GT(directory.size(), suffix.size());
    EXPECT_EQ(directory.substr(directory.size() - suffix.size()), suffix);
}

// Both kinds of slash separate parts, and "." and ".." are resolved. A path that already starts
// with the Windows directory is not prefixed twice, but only a whole part counts: "/window" merely
// begins like "/win" and so lands below it.
TEST(WindowsPath, MapsRegistryPathsBelowTheWindowsDirectory)
{
    ScopedEnv env;
    env.Set("windir", "/win");
    const std::pair<std::string, std::string> cases[] = {
        {"system32\\drivers\\wlan.sys", "/win/system32/drivers/wlan.sys"},
        {"system\\wlan.vxd", "/win/system/wlan.vxd"},
        {"\\system32\\drivers\\wlan.sys", "/win/system32/drivers/wlan.sys"},
        {"system32\\\\.\\drivers\\wlan.sys", "/win/system32/drivers/wlan.sys"},
        {"system32\\drivers\\..\\wlan.sys", "/win/system32/wlan.sys"},
        {"system32/drivers/wlan.sys", "/win/system32/drivers/wlan.sys"},
        {"/win\\system32\\drivers\\wlan.sys", "/win/system32/drivers/wlan.sys"},
        {"/etc/passwd", "/win/etc/passwd"},
        {"/window\\x.sys", "/win/window/x.sys"},
    };
    for (const auto &[registryPath, expected] : cases) {
        SCOPED_TRACE(registryPath);
        EXPECT_EQ(win32::WindowsPath(registryPath), expected);
    }
}

TEST(WindowsPath, RefusesPathsThatLeaveTheWindowsDirectoryOrNameNothing)
{
    ScopedEnv env;
    env.Set("windir", "/win");
    const std::string refused[] = {
        "..\\x.sys",
        "system32\\..\\..\\x.sys",
        "\\..\\etc\\passwd",
        "/win\\..\\etc\\passwd",
        "system32\\drivers\\..\\..\\..",
        "",
        ".",
        "\\",
        std::string("x.sys\0..\\..\\y", 13),
    };
    for (const std::string &registryPath : refused) {
        SCOPED_TRACE(registryPath);
        EXPECT_EQ(win32::WindowsPath(registryPath), "");
    }
}

} // namespace
