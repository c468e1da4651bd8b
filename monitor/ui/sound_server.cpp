/*
 * Looks for a sound server from environment variables and socket files, without connecting to one.
 */
#include "ui/sound_server.h"

#include <sys/stat.h>

#include <cstdlib>

namespace monitor {
namespace {

bool IsSocket(const std::string &path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a socket counts; a failing stat reads as no
    // socket.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

} // namespace

bool SoundServerPresent(const std::string &pulseServer, const std::string &runtimeDir, const std::string &systemSocket)
{
    if (!pulseServer.empty())
        return true;
    return (!runtimeDir.empty() && IsSocket(runtimeDir + "/pulse/native")) || IsSocket(systemSocket);
}

bool SoundServerPresent()
{
    return SoundServerPresent(Environment("PULSE_SERVER"), Environment("XDG_RUNTIME_DIR"), "/run/pulse/native");
}

} // namespace monitor
