/*
 * Maps backslash paths to host paths below one directory that plays the part of the Windows
 * directory. WindowsDirectory picks that root from the environment, or else from the user's home,
 * anew on each call. WindowsPath strips the root if it is already in front, resolves the rest as
 * text without touching the disk, and joins it to the root again; an empty result means the path
 * was refused.
 */
#include "emulated_windows.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace win32 {
namespace {

std::string EnvOrEmpty(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// HOME wins over the password entry, and "/" is the last resort. The entry's strings lie in
// buffer, so the folder is copied into the result before buffer goes.
std::string HomeDirectory()
{
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty())
        return home;
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return "/";
}

// The size check keeps a lone "/" intact.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The directory must not be empty, because back() is read. An empty name yields the directory with
// one closing slash.
std::string Join(const std::string &directory, const std::string &name)
{
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// Splits on "/" and resolves "." and ".."; false when ".." would climb above the start.
bool NormalisedComponents(const std::string &path, std::vector<std::string> *components)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (components->empty())
                return false;
            components->pop_back();
        } else if (!part.empty() && part != ".") {
            components->push_back(part);
        }
        start = end + 1;
    }
    return true;
}

} // namespace

std::string WindowsDirectory()
{
    std::string windir = EnvOrEmpty("windir");
    if (!windir.empty())
        return WithoutTrailingSlashes(windir);
    std::string state = EnvOrEmpty("XDG_STATE_HOME");
    if (state.empty())
        state = Join(HomeDirectory(), ".local/state");
    return Join(WithoutTrailingSlashes(state), "wlan/windows");
}

std::string WindowsPath(const std::string &registryPath)
{
    // C file functions would stop at the zero byte and act on a shorter path.
    if (registryPath.find('\0') != std::string::npos)
        return {};
    std::string path = registryPath;
    for (char &c : path) {
        if (c == '\\')
            c = '/';
    }
    const std::string root = WindowsDirectory();
    // Callers may already have put the Windows directory in front ("%windir%\x.sys").
    const std::string rootPrefix = Join(root, "");
    if (path.compare(0, rootPrefix.size(), rootPrefix) == 0)
        path.erase(0, rootPrefix.size());

    std::vector<std::string> components;
    // "a\..\x.sys" leaves just x.sys, while "a\..\.." climbs too far and "a\.." leaves nothing;
    // both of these are refused, so the root itself is not returned.
    if (!NormalisedComponents(path, &components) || components.empty())
        return {};
    std::string result = root;
    for (const std::string &component : components)
        result = Join(result, component);
    return result;
}

} // namespace win32
