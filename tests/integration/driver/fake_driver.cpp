#include "fake_driver.h"

#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "protocol.h"
#include "status_page.h"

namespace proto = wlandrv::proto;

namespace drvtest {

namespace {

std::vector<uint8_t> replyFrame(uint16_t command, proto::Status status, const void *rest, size_t size)
{
    std::vector<uint8_t> payload(4 + size);
    const auto code = static_cast<uint32_t>(status);
    std::memcpy(payload.data(), &code, 4);
    if (size)
        std::memcpy(payload.data() + 4, rest, size);
    return proto::encodeFrame(command | proto::kReplyFlag, payload.data(), payload.size());
}

void sendAll(int fd, const std::vector<uint8_t> &bytes) { send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

} // namespace

FakeDriver::FakeDriver(PageMode mode, int pageFd)
    : mode_(mode),
      pageFd_(pageFd)
{
    const std::string path = proto::driverSocketPath();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), std::min(path.size(), sizeof addr.sun_path - 1));
    unlink(path.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (listenFd_ < 0 || stopFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, 8) != 0) {
        close(listenFd_);
        listenFd_ = -1;
        return;
    }
    thread_ = std::thread([this] { serve(); });
}

FakeDriver::~FakeDriver()
{
    if (thread_.joinable()) {
        const uint64_t one = 1;
        (void)!write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    if (listenFd_ >= 0)
        close(listenFd_);
    if (stopFd_ >= 0)
        close(stopFd_);
}

bool FakeDriver::answer(int fd, uint16_t command)
{
    switch (static_cast<proto::Command>(command)) {
    case proto::Command::StatusPage: {
        if (mode_ == PageMode::Drop)
            return false; // as a daemon that does not know the request
        if (mode_ == PageMode::Refuse) {
            sendAll(fd, replyFrame(command, proto::Status::Failed, nullptr, 0));
            return true;
        }
        const proto::StatusPageReply r{sizeof r, proto::kStatusPageVersion, proto::kStatusPageSize};
        const auto frame = replyFrame(command, proto::Status::Ok, &r, sizeof r);
        proto::sendWithDescriptor(fd, frame.data(), frame.size(), pageFd_, MSG_NOSIGNAL);
        return true;
    }
    case proto::Command::OpenAdapter: {
        const proto::OpenReply r{1, kGeneration};
        sendAll(fd, replyFrame(command, proto::Status::Ok, &r, sizeof r));
        return true;
    }
    case proto::Command::NdisRequest: {
        ++requests_;
        std::vector<uint8_t> rest(sizeof(proto::NdisReplyHeader) + 4);
        const proto::NdisReplyHeader h{4, 0};
        std::memcpy(rest.data(), &h, sizeof h);
        std::memcpy(rest.data() + sizeof h, &kSocketAnswer, 4);
        sendAll(fd, replyFrame(command, proto::Status::Ok, rest.data(), rest.size()));
        return true;
    }
    default:
        return false;
    }
}

void FakeDriver::serve()
{
    std::vector<int> clients;
    std::vector<proto::FrameReader> readers;
    for (;;) {
        std::vector<pollfd> fds = {{stopFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (int c : clients)
            fds.push_back({c, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            break;
        if (fds[0].revents)
            break;
        for (size_t i = clients.size(); i-- > 0;) {
            if (!fds[i + 2].revents)
                continue;
            uint8_t buffer[4096];
            const ssize_t n = recv(clients[i], buffer, sizeof buffer, 0);
            bool keep = n > 0;
            if (keep)
                readers[i].append(buffer, static_cast<size_t>(n));
            proto::Frame frame;
            while (keep && readers[i].next(&frame) == proto::FrameReader::Result::Frame)
                keep = answer(clients[i], frame.command);
            if (!keep) {
                close(clients[i]);
                clients.erase(clients.begin() + static_cast<long>(i));
                readers.erase(readers.begin() + static_cast<long>(i));
            }
        }
        if (fds[1].revents) {
            const int c = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                clients.push_back(c);
                readers.emplace_back();
            }
        }
    }
    for (int c : clients)
        close(c);
}

} // namespace drvtest
