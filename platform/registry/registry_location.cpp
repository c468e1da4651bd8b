#include "registry_location.h"
#include "registry_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wlanreg {

namespace {
std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder()
{
    std::string home = environment("HOME");
    // The user database is asked only when HOME is unset or empty.
    if (home.empty())
        if (const passwd *entry = getpwuid(getuid()))
            home = entry->pw_dir;
    return home;
}
} // namespace

// WLAN_REGISTRY names the file itself, XDG_STATE_HOME only the folder above wlan. With neither set
// and the home /home/u, the result is /home/u/.local/state/wlan/registry.db.
std::string defaultStorePath()
{
    std::string path = environment("WLAN_REGISTRY");
    if (!path.empty())
        return path;
    std::string state = environment("XDG_STATE_HOME");
    if (state.empty())
        state = homeFolder() + "/.local/state";
    return state + "/wlan/registry.db";
}

namespace detail {

namespace {
std::string systemCause(const std::string &what) { return what + ": " + std::strerror(errno); }

// mkdir -p: folders made here get 0700, existing ones are left as they are.
std::string makeFolders(const std::string &path)
{
    for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1)) {
        const std::string folder = path.substr(0, cut);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return systemCause("cannot create folder " + folder);
    }
    return {};
}
std::string modeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Mode 0600 for a file of the store (the store, its WAL and shared-memory files) that
// others could read; a missing one is left to SQLite, which gives it the store's mode.
std::string makePrivate(const std::string &file)
{
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0)
        return {};
    if (chmod(file.c_str(), 0600) != 0)
        return systemCause("cannot make " + file + " private (mode " + modeText(info.st_mode) + ")");
    return {};
}
} // namespace

std::string prepareStoreFile(const std::string &path)
{
    if (path.empty())
        return "no store file named";
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return systemCause("cannot reach the file");
        if (std::string cause = makeFolders(path); !cause.empty())
            return cause;
        const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return systemCause("cannot create the file");
        if (fd >= 0)
            close(fd);
        return {};
    }
    if (S_ISDIR(info.st_mode))
        return "is a directory, not a store file";
    if (!S_ISREG(info.st_mode))
        return "is not a regular file";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemCause("cannot read the file");
    close(fd);
    // The store holds CardCfgId beside the enciphered keys: its owner keeps it private.
    if (info.st_uid == geteuid())
        for (const std::string &file : {path, path + "-wal", path + "-shm"})
            if (std::string cause = makePrivate(file); !cause.empty())
                return cause;
    // A store in WAL mode is read through its shared-memory file, which only a writer
    // can make: another user cannot use it at all.
    if (access(path.c_str(), W_OK) != 0)
        return "cannot be written by user " + std::to_string(geteuid()) + " (it belongs to user " +
               std::to_string(info.st_uid) + ", mode " + modeText(info.st_mode) +
               "); the store is used by the user it belongs to";
    return {};
}

} // namespace detail
} // namespace wlanreg
