/*
 * Decides which folder the program's data comes from and which WLAN.INI it works with, by testing
 * which files exist. A WLAN.INI beside the program wins; the shared folder counts only without
 * one, and only then is a copy for the user looked for or made. A failed copy does not stop the
 * start: the result carries the reason as text and still names the installed file.
 */
#include "base/program_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace monitor {
namespace {

namespace fs = std::filesystem;

constexpr char kConfigName[] = "WLAN.INI";

// With the error_code overload, a path that cannot be examined counts as no file instead of
// throwing.
bool IsFile(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Copies the installed file for the user: a folder only they can enter, a file only
// they can read (it holds the key of exported profile files).
std::string MakeUserCopy(const fs::path &installed, const fs::path &copy)
{
    std::error_code error;
    // A folder that is already there is no error here.
    fs::create_directories(copy.parent_path(), error);
    if (!error)
        fs::permissions(copy.parent_path(), fs::perms::owner_all, error);
    if (!error)
        fs::copy_file(installed, copy, fs::copy_options::skip_existing, error);
    // Set explicitly, since the installed file's own mode need not let the user write.
    if (!error)
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, error);
    if (error)
        return "cannot make " + copy.string() + " from " + installed.string() + " (" + error.message() + ")";
    return {};
}

} // namespace

ProgramFiles LocateProgramFiles(const std::string &programDir, const std::string &configHome)
{
    const fs::path beside = fs::path(programDir) / kConfigName;
    // Worked out on the text alone: "/opt/bin/" gives "/opt/share/qrx72db".
    const fs::path shared = (fs::path(programDir) / ".." / "share" / "qrx72db").lexically_normal();
    // With neither file there, this still names the path beside the program, and no problem is
    // set.
    if (IsFile(beside) || !IsFile(shared / kConfigName))
        return {programDir, beside.string(), {}};
    ProgramFiles files{shared.string() + "/", (shared / kConfigName).string(), {}};
    if (configHome.empty()) {
        files.problem = "no folder for the user's settings (neither XDG_CONFIG_HOME nor HOME is set)";
        return files;
    }
    const fs::path copy = fs::path(configHome) / "qrx72db" / kConfigName;
    if (!IsFile(copy))
        files.problem = MakeUserCopy(shared / kConfigName, copy);
    // The installed path set above is replaced only once the user's copy is there.
    if (files.problem.empty())
        files.configPath = copy.string();
    return files;
}

std::string UserConfigHome()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    const char *home = std::getenv("HOME");
    return home && home[0] ? std::string(home) + "/.config" : std::string();
}

} // namespace monitor
