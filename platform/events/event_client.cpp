/*
 * Receives the daemon's event stream. connect() opens the socket, subscribes and waits for the
 * confirmation, then makes the socket non-blocking; readPending() drains it, cuts the bytes into
 * frames and decodes them. A half-received frame stays in reader_ between calls. A closed stream
 * or a bad frame ends in disconnect(), which connected() then shows, and it is up to the caller to
 * reconnect.
 */
#include "event_client.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wlanevents {

namespace proto = wlandrv::proto;

namespace {

constexpr uint16_t kSubscribeReply = static_cast<uint16_t>(proto::Command::Subscribe) | proto::kReplyFlag;

bool subscribe(int fd, int timeoutMs)
{
    if (!proto::sendFrame(fd, static_cast<uint16_t>(proto::Command::Subscribe), nullptr, 0))
        return false;
    proto::Frame reply;
    if (!proto::readFrame(fd, &reply, timeoutMs))
        return false;
    uint32_t status = 0;
    if (reply.command != kSubscribeReply || reply.payload.size() < sizeof status)
        return false;
    // Copied out because the payload bytes need not be aligned for a 32-bit read.
    std::memcpy(&status, reply.payload.data(), sizeof status);
    return static_cast<proto::Status>(status) == proto::Status::Ok;
}

// An EventPush frame as an event; false when it is not one.
bool decode(const proto::Frame &frame, Event *out)
{
    proto::Event wire;
    if (frame.command != static_cast<uint16_t>(proto::Command::EventPush) || frame.payload.size() != sizeof wire)
        return false;
    std::memcpy(&wire, frame.payload.data(), sizeof wire);
    switch (static_cast<proto::EventKind>(wire.kind)) {
    case proto::EventKind::DeviceChange:
        out->kind = Event::Kind::DeviceChange;
        break;
    case proto::EventKind::Power:
        out->kind = Event::Kind::Power;
        break;
    default:
        // An unknown kind counts as out of protocol, and readPending() then disconnects.
        return false;
    }
    out->code = wire.code;
    out->sequence = wire.sequence;
    out->deviceName = proto::getText(wire.deviceName);
    return true;
}

} // namespace

EventClient::EventClient(std::string socketPath, int connectTimeoutMs)
    : socketPath_(std::move(socketPath)),
      connectTimeoutMs_(connectTimeoutMs)
{
}

EventClient::~EventClient() { disconnect(); }

bool EventClient::connect()
{
    disconnect();
    int fd = proto::connectDriver(socketPath_);
    if (fd < 0)
        return false;
    // Blocking only for the confirmation; events are then read as they come.
    if (!subscribe(fd, connectTimeoutMs_) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void EventClient::disconnect()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    // A fresh reader, so that half a frame from the old connection is not joined to the start of
    // the next stream.
    reader_ = proto::FrameReader();
}

std::vector<Event> EventClient::readPending()
{
    std::vector<Event> events;
    bool streamEnded = false;
    while (fd_ >= 0 && !streamEnded) {
        uint8_t buffer[4096];
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            reader_.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // Zero bytes means the daemon closed the stream, and other errors are treated alike. What
        // was read before is still decoded below.
        streamEnded = true;
    }
    proto::Frame frame;
    proto::FrameReader::Result result;
    while ((result = reader_.next(&frame)) == proto::FrameReader::Result::Frame) {
        Event event;
        if (!decode(frame, &event)) {
            // Set by hand, as next() itself reported a whole frame; the test after the loop then
            // disconnects.
            result = proto::FrameReader::Result::Malformed;
            break;
        }
        events.push_back(std::move(event));
    }
    if (streamEnded || result == proto::FrameReader::Result::Malformed)
        disconnect();
    return events;
}

// False both when already connected and when the attempt fails; connected() tells the two apart.
bool EventClient::reconnectIfNeeded() { return !connected() && connect(); }

} // namespace wlanevents
