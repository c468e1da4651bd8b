#include "protocol.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace wlandrv::proto {

std::string driverSocketPath()
{
    if (const char *p = std::getenv("WLAN_DRIVER"); p && *p)
        return p;
    if (const char *r = std::getenv("XDG_RUNTIME_DIR"); r && *r)
        return std::string(r) + "/wlan/driver.sock";
    return "/tmp/wlan-" + std::to_string(getuid()) + "/driver.sock";
}

void putText(char *field, size_t size, const std::string &text)
{
    if (size == 0)
        return;
    std::memset(field, 0, size);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the memset left the last byte 0
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string getText(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

void appendU32(std::vector<uint8_t> *out, uint32_t value)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(&value);
    out->insert(out->end(), bytes, bytes + 4);
}

bool takeU32(const std::vector<uint8_t> &in, size_t *at, uint32_t *value)
{
    if (in.size() - *at < 4)
        return false;
    std::memcpy(value, in.data() + *at, 4);
    *at += 4;
    return true;
}

std::vector<uint8_t> encodeFrame(uint16_t command, const void *payload, size_t size)
{
    FrameHeader h{static_cast<uint32_t>(size), command, 0};
    std::vector<uint8_t> out(kHeaderSize + size);
    std::memcpy(out.data(), &h, kHeaderSize);
    if (size)
        std::memcpy(out.data() + kHeaderSize, payload, size);
    return out;
}

void FrameReader::append(const uint8_t *data, size_t size) { buffer_.insert(buffer_.end(), data, data + size); }

FrameReader::Result FrameReader::next(Frame *out)
{
    if (buffer_.size() < kHeaderSize)
        return Result::NeedMore;
    FrameHeader h;
    std::memcpy(&h, buffer_.data(), kHeaderSize);
    if (h.length > kMaxPayload || h.reserved != 0)
        return Result::Malformed;
    if (buffer_.size() < kHeaderSize + h.length)
        return Result::NeedMore;
    out->command = h.command;
    out->payload.assign(buffer_.begin() + kHeaderSize, buffer_.begin() + kHeaderSize + h.length);
    buffer_.erase(buffer_.begin(), buffer_.begin() + kHeaderSize + h.length);
    return Result::Frame;
}

int connectDriver(const std::string &path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 || !setReplyTimeout(fd, kReplyTimeoutMs)) {
        int e = errno;
        close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

int connectDriver() { return connectDriver(driverSocketPath()); }

bool setReplyTimeout(int fd, int timeoutMs)
{
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0;
}

bool sendFrame(int fd, uint16_t command, const void *payload, size_t size)
{
    if (size > kMaxPayload)
        return false;
    FrameHeader h{static_cast<uint32_t>(size), command, 0};
    // Header and payload leave in one write, without copying them together first.
    iovec parts[2] = {{&h, kHeaderSize}, {const_cast<void *>(payload), size}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = size ? 2 : 1;
    size_t left = kHeaderSize + size;
    while (left > 0) {
        ssize_t n = sendmsg(fd, &message, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        left -= static_cast<size_t>(n);
        // A partial write: go on after the bytes that left.
        for (auto sent = static_cast<size_t>(n); sent > 0;) {
            const size_t step = std::min(sent, message.msg_iov->iov_len);
            message.msg_iov->iov_base = static_cast<uint8_t *>(message.msg_iov->iov_base) + step;
            message.msg_iov->iov_len -= step;
            sent -= step;
            if (message.msg_iov->iov_len == 0 && message.msg_iovlen > 1) {
                ++message.msg_iov;
                --message.msg_iovlen;
            }
        }
    }
    return true;
}

namespace {

// Reads exactly size bytes before the deadline.
bool readExact(int fd, uint8_t *data, size_t size, int timeoutMs, std::chrono::steady_clock::time_point deadline)
{
    size_t done = 0;
    while (done < size) {
        // Most frames are already there: only wait when nothing is.
        ssize_t ready = recv(fd, data + done, size - done, MSG_DONTWAIT);
        if (ready > 0) {
            done += static_cast<size_t>(ready);
            continue;
        }
        if (ready == 0)
            return false;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        int wait = -1;
        if (timeoutMs >= 0) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count();
            if (left < 0)
                return false;
            wait = static_cast<int>(left);
        }
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, wait);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        ssize_t n = recv(fd, data + done, size - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool readFrame(int fd, Frame *out, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    FrameHeader h;
    if (!readExact(fd, reinterpret_cast<uint8_t *>(&h), kHeaderSize, timeoutMs, deadline))
        return false;
    if (h.length > kMaxPayload || h.reserved != 0)
        return false;
    out->command = h.command;
    out->payload.resize(h.length);
    return readExact(fd, out->payload.data(), h.length, timeoutMs, deadline);
}

namespace {

// The socket's receive time-out in milliseconds; negative for none.
int replyTimeout(int fd)
{
    timeval limit{};
    socklen_t size = sizeof limit;
    if (getsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, &size) != 0)
        return -1;
    const long ms = limit.tv_sec * 1000L + limit.tv_usec / 1000L;
    return ms == 0 ? -1 : static_cast<int>(ms);
}

// Waits until fd is readable, at most until the deadline (timeoutMs negative: forever).
bool waitReadable(int fd, int timeoutMs, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        long wait = -1;
        if (timeoutMs >= 0) {
            wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                       .count();
            if (wait < 0)
                return false;
        }
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(wait));
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

// A recv that takes a descriptor sent with the bytes (descriptor given: -1 when none).
ssize_t receiveSome(int fd, uint8_t *data, size_t size, int *descriptor)
{
    if (descriptor == nullptr || *descriptor >= 0)
        return recv(fd, data, size, 0);
    iovec part{data, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd, &message, MSG_CMSG_CLOEXEC);
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len == CMSG_LEN(sizeof(int)))
            std::memcpy(descriptor, CMSG_DATA(c), sizeof(int));
    return n;
}

// Receives the reply to the one request in flight. The daemon sends it in one piece,
// so the first blocking read (bounded by the socket's receive time-out) usually brings
// all of it; the rest of a reply that comes in pieces is waited for within the same
// time-out, counted from the start. descriptor: see receiveSome.
bool receiveReply(int fd, Frame *out, int *descriptor)
{
    thread_local std::vector<uint8_t> buffer(kHeaderSize + kMaxPayload);
    const auto start = std::chrono::steady_clock::now();
    int timeoutMs = 0;
    size_t have = 0;
    size_t need = kHeaderSize;
    FrameHeader h{};
    while (have < need) {
        if (have > 0) {
            if (timeoutMs == 0)
                timeoutMs = replyTimeout(fd);
            if (!waitReadable(fd, timeoutMs, start + std::chrono::milliseconds(timeoutMs)))
                return false;
        }
        ssize_t n = receiveSome(fd, buffer.data() + have, buffer.size() - have, descriptor);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // end of stream, the receive time-out or an error
        have += static_cast<size_t>(n);
        if (have >= kHeaderSize && need == kHeaderSize) {
            std::memcpy(&h, buffer.data(), kHeaderSize);
            if (h.length > kMaxPayload || h.reserved != 0)
                return false;
            need = kHeaderSize + h.length;
        }
    }
    if (have != need)
        return false; // bytes beyond the reply: out of protocol
    out->command = h.command;
    out->payload.assign(buffer.begin() + kHeaderSize, buffer.begin() + static_cast<long>(need));
    return true;
}

} // namespace

namespace {

// A refusal notice in place of the reply: Failed, with the daemon's reason as the text.
bool isRefusal(const Frame &frame, Status *status, std::vector<uint8_t> *rest)
{
    if (frame.command != (static_cast<uint16_t>(Command::Refused) | kReplyFlag))
        return false;
    *status = Status::Failed;
    if (rest)
        *rest = frame.payload;
    return true;
}

} // namespace

namespace {

bool exchange(int fd, Command command, const void *payload, size_t size, Status *status, std::vector<uint8_t> *rest,
              int *descriptor)
{
    auto code = static_cast<uint16_t>(command);
    Frame reply;
    // A daemon that refused the connection may have closed it before the request went.
    if (!sendFrame(fd, code, payload, size))
        return readFrame(fd, &reply, 0) && isRefusal(reply, status, rest);
    const bool received =
        command == Command::Subscribe ? readFrame(fd, &reply, kReplyTimeoutMs) : receiveReply(fd, &reply, descriptor);
    if (!received)
        return false;
    if (isRefusal(reply, status, rest))
        return true;
    if (reply.command != (code | kReplyFlag) || reply.payload.size() < sizeof(uint32_t))
        return false;
    uint32_t s;
    std::memcpy(&s, reply.payload.data(), sizeof s);
    *status = static_cast<Status>(s);
    if (rest)
        rest->assign(reply.payload.begin() + sizeof s, reply.payload.end());
    return true;
}

} // namespace

bool transact(int fd, Command command, const void *payload, size_t size, Status *status, std::vector<uint8_t> *rest)
{
    return exchange(fd, command, payload, size, status, rest, nullptr);
}

bool transactDescriptor(int fd, Command command, Status *status, std::vector<uint8_t> *rest, int *descriptor)
{
    *descriptor = -1;
    const bool ok = exchange(fd, command, nullptr, 0, status, rest, descriptor);
    if (!ok && *descriptor >= 0) {
        close(*descriptor);
        *descriptor = -1;
    }
    return ok;
}

long sendWithDescriptor(int fd, const void *data, size_t size, int descriptor, int flags)
{
    iovec part{const_cast<void *>(data), size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &descriptor, sizeof(int));
    return sendmsg(fd, &message, flags);
}

} // namespace wlandrv::proto
