#include "adapter_connection.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace wlanctl {
namespace {

// The name of the local socket at the other end; nothing for a file, another kind of
// socket or an unnamed peer.
std::optional<std::string> PeerName(int fd)
{
    sockaddr_un peer{};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) != 0 || peer.sun_family != AF_UNIX ||
        size <= offsetof(sockaddr_un, sun_path) || size > sizeof peer)
        return std::nullopt;
    const size_t length = strnlen(peer.sun_path, size - offsetof(sockaddr_un, sun_path));
    if (length == 0)
        return std::nullopt;
    return std::string(peer.sun_path, length);
}

std::vector<int> ConnectedSockets()
{
    std::vector<int> sockets;
    DIR *folder = opendir("/proc/self/fd");
    if (!folder)
        return sockets;
    while (const dirent *entry = readdir(folder)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && fd != dirfd(folder) && PeerName(static_cast<int>(fd)))
            sockets.push_back(static_cast<int>(fd));
    }
    closedir(folder);
    return sockets;
}

} // namespace

void AdapterConnection::BeforeOpen()
{
    before_ = ConnectedSockets();
    fd_ = -1;
    peer_.clear();
}

void AdapterConnection::AfterOpen()
{
    std::vector<int> made;
    for (const int fd : ConnectedSockets())
        if (std::find(before_.begin(), before_.end(), fd) == before_.end())
            made.push_back(fd);
    if (made.size() != 1)
        return;
    fd_ = made.front();
    peer_ = PeerName(fd_).value_or("");
}

int AdapterConnection::Fd() const { return fd_ >= 0 && PeerName(fd_) == peer_ ? fd_ : -1; }

} // namespace wlanctl
