/*
 * Answers HTTP clients one at a time on a background thread. The constructor binds, listens and
 * then starts Serve, which hands each accepted connection to Answer. The caller's thread shares
 * requests_ with it under mutex_, while heldOpen_ needs no lock because the destructor reads it
 * only after the join.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Bounds each wait, so that the loops look at stop_ again at least this often when nothing
// arrives.
constexpr int kPollMs = 50;

// Leaves the port at 0 so that the system picks a free one, then reads it back with getsockname.
// The caller owns the returned descriptor.
int BoundLoopbackSocket(uint16_t &port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("bind 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, kPollMs) > 0;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string reply)
    : reply_(std::move(reply))
{
    listener_ = BoundLoopbackSocket(port_);
    if (listen(listener_, 8) != 0) {
        close(listener_);
        throw std::runtime_error("listen");
    }
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The join must come before the closes, or the thread could still use a closed descriptor.
    stop_ = true;
    thread_.join();
    for (int fd : heldOpen_)
        close(fd);
    close(listener_);
}

std::string LoopbackHttpServer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::Serve()
{
    while (!stop_) {
        if (!Readable(listener_))
            continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            Answer(connection);
    }
}

void LoopbackHttpServer::Answer(int connection)
{
    std::string request;
    char buffer[1024];
    while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
        if (!Readable(connection))
            continue;
        const ssize_t n = read(connection, buffer, sizeof buffer);
        // On end of stream or an error, whatever was read so far is still recorded and answered.
        if (n <= 0)
            break;
        request.append(buffer, static_cast<size_t>(n));
    }
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (reply_.empty()) {
        heldOpen_.push_back(connection); // silent: the client waits until its time-out
        return;
    }
    (void)!send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    close(connection);
}

uint16_t ClosedLoopbackPort()
{
    uint16_t port = 0;
    close(BoundLoopbackSocket(port));
    return port;
}
