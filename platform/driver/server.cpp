#include "server.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "requests.h"

namespace wlandrv {

namespace {

constexpr size_t kMaxClients = 64;
// The stop signal, the listening socket and the card's watch come before the clients.
constexpr size_t kFixedFds = 3;
constexpr size_t kMaxPending = 1024 * 1024; // unread replies and events per client
// A frame leaves a client in one write; one still unfinished after this is not coming.
constexpr auto kFrameTimeout = std::chrono::seconds(3);

bool makePrivateFolder(const std::string &dir, std::string *error)
{
    if (dir.empty())
        return true;
    const size_t slash = dir.rfind('/');
    // Parents come first: for /run/wlan/a the calls go down to /run, whose only slash is at 0, and
    // the folders are then made from the top. An existing folder is accepted with whatever mode it
    // has; listen() checks the last one.
    if (slash != std::string::npos && slash > 0 && !makePrivateFolder(dir.substr(0, slash), error))
        return false;
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0)
        return true;
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot create " + dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

Server::~Server()
{
    for (auto &c : clients_)
        close(c.fd);
    // boundPath_ holds whichever name the socket has now, so the temporary file goes too when
    // publish() was never reached.
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(boundPath_.c_str());
    }
}

bool Server::listen(std::string *error)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path_.empty() || path_.size() >= sizeof(addr.sun_path)) {
        *error = "socket path is empty or too long: " + path_;
        return false;
    }
    const size_t slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash);
    if (!makePrivateFolder(dir, error))
        return false;
    // A folder that was there is someone's choice (a shared /tmp): it is refused, never
    // changed, unless it is already private to this user.
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        *error = "cannot reach the socket folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        *error = "the socket folder " + dir + " must be a folder of user " + std::to_string(getuid()) +
                 " with mode 0700 (it is owned by user " + std::to_string(st.st_uid) + ", mode " + mode +
                 "); name a socket in a private folder with WLAN_DRIVER";
        return false;
    }
    if (lstat(path_.c_str(), &st) == 0) {
        int probe = proto::connectDriver(path_);
        if (probe >= 0) {
            close(probe);
            *error = "another wlandrv is serving " + path_;
            return false;
        }
        if (!S_ISSOCK(st.st_mode)) {
            *error = path_ + " exists and is not a socket";
            return false;
        }
        unlink(path_.c_str());
    }
    const std::string temporary = dir + "/.wlandrv-" + std::to_string(getpid());
    if (temporary.size() >= sizeof(addr.sun_path)) {
        *error = "socket path is too long: " + path_;
        return false;
    }
    unlink(temporary.c_str());
    std::memcpy(addr.sun_path, temporary.c_str(), temporary.size() + 1);
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        *error = "cannot listen on " + path_ + ": " + std::strerror(errno);
        return false;
    }
    boundPath_ = temporary;
    if (chmod(temporary.c_str(), 0600) != 0 || ::listen(listenFd_, 16) != 0) {
        *error = "cannot listen on " + path_ + ": " + std::strerror(errno);
        return false;
    }
    if (std::string why; !statusPage_.create(&why))
        std::fprintf(stderr, "wlandrv: %s; status reads go over the socket\n", why.c_str());
    return true;
}

bool Server::publish(std::string *error)
{
    statusPage_.update(card_);
    if (rename(boundPath_.c_str(), path_.c_str()) != 0) {
        *error = "cannot create " + path_ + ": " + std::strerror(errno);
        return false;
    }
    boundPath_ = path_;
    return true;
}

void Server::accept()
{
    // One connection per round; others in the backlog keep the socket readable, and the next
    // poll() returns at once.
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    ucred peer{};
    socklen_t len = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0) {
        close(fd);
        return;
    }
    if (peer.uid != getuid()) {
        refuse(fd, "wlandrv serves only user " + std::to_string(getuid()) + "; this client runs as user " +
                       std::to_string(peer.uid));
        return;
    }
    if (clients_.size() >= kMaxClients && !makeRoom()) {
        refuse(fd, "wlandrv is busy with " + std::to_string(kMaxClients) + " clients; try again later");
        return;
    }
    Client c;
    c.fd = fd;
    c.lastFrame = Clock::now();
    clients_.push_back(std::move(c));
}

void Server::refuse(int fd, const std::string &why)
{
    // One try without waiting: a peer that does not read misses the reason, nothing more.
    const auto notice =
        proto::encodeFrame(static_cast<uint16_t>(proto::Command::Refused) | proto::kReplyFlag, why.data(), why.size());
    send(fd, notice.data(), notice.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
}

// A full table makes way for the newcomer: the client quiet the longest goes, one that
// only listens for events last, one with replies still to take never.
bool Server::makeRoom()
{
    // True when a should go before b: a plain client quiet for one second goes before a subscriber
    // quiet for an hour; between two of the same sort the older lastFrame goes.
    auto quieter = [](const Client &a, const Client &b) {
        return a.subscriber != b.subscriber ? !a.subscriber : a.lastFrame < b.lastFrame;
    };
    auto victim = clients_.end();
    for (auto it = clients_.begin(); it != clients_.end(); ++it)
        if (it->out.empty() && !it->frameStarted && (victim == clients_.end() || quieter(*it, *victim)))
            victim = it;
    if (victim == clients_.end())
        return false;
    close(victim->fd);
    clients_.erase(victim);
    return true;
}

std::optional<Clock::time_point> Server::nextFrameDeadline() const
{
    std::optional<Clock::time_point> next;
    for (const auto &c : clients_)
        if (c.frameStarted && (!next || *c.frameStarted + kFrameTimeout < *next))
            next = *c.frameStarted + kFrameTimeout;
    return next;
}

void Server::dropStalledFrames()
{
    const auto now = Clock::now();
    for (auto &c : clients_)
        if (c.frameStarted && now - *c.frameStarted >= kFrameTimeout)
            c.drop = true;
}

void Server::queue(Client &c, uint16_t command, const std::vector<uint8_t> &payload)
{
    const auto frame = proto::encodeFrame(command, payload.data(), payload.size());
    // The frame is queued whole or not at all: with 1,048,000 bytes waiting, a frame of 600 would
    // make 1,048,600, above the 1,048,576 allowed, and the client is dropped.
    if (c.out.size() + frame.size() > kMaxPending) {
        c.drop = true; // it stopped reading
        return;
    }
    c.out.insert(c.out.end(), frame.begin(), frame.end());
}

// The page's descriptor rides on the reply's first byte, so the reply must lead the
// client's output; a client that did not wait for its last reply gets no page.
void Server::handOutStatusPage(Client &c, const proto::Frame &frame)
{
    if (!frame.payload.empty()) {
        c.drop = true;
        return;
    }
    const uint16_t replyCode = frame.command | proto::kReplyFlag;
    if (statusPage_.descriptor() < 0 || !c.out.empty() || c.pageDue) {
        const auto failed = static_cast<uint32_t>(proto::Status::Failed);
        std::vector<uint8_t> payload(4);
        std::memcpy(payload.data(), &failed, 4);
        queue(c, replyCode, payload);
        return;
    }
    const proto::StatusPageReply reply{sizeof reply, proto::kStatusPageVersion, proto::kStatusPageSize};
    std::vector<uint8_t> payload(4 + sizeof reply, 0);
    std::memcpy(payload.data() + 4, &reply, sizeof reply);
    queue(c, replyCode, payload);
    c.pageDue = !c.drop;
}

void Server::handle(Client &c, const proto::Frame &frame)
{
    const uint16_t replyCode = frame.command | proto::kReplyFlag;
    if (frame.command == static_cast<uint16_t>(proto::Command::StatusPage)) {
        handOutStatusPage(c, frame);
        return;
    }
    if (frame.command == static_cast<uint16_t>(proto::Command::Subscribe)) {
        if (!frame.payload.empty()) {
            c.drop = true;
            return;
        }
        c.subscriber = true;
        queue(c, replyCode, {0, 0, 0, 0});
        return;
    }
    auto answer = answerRequest(card_, frame);
    if (!answer) {
        c.drop = true;
        return;
    }
    queue(c, replyCode, *answer);
}

void Server::receive(Client &c)
{
    uint8_t buffer[16384];
    ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        c.drop = true;
        return;
    }
    c.reader.append(buffer, static_cast<size_t>(n));
    const auto now = Clock::now();
    if (!c.frameStarted)
        c.frameStarted = now;
    proto::Frame frame;
    for (;;) {
        const auto r = c.reader.next(&frame);
        if (r == proto::FrameReader::Result::NeedMore)
            break;
        if (r == proto::FrameReader::Result::Malformed) {
            c.drop = true;
            break;
        }
        c.lastFrame = now;
        c.frameStarted = now; // whatever follows is the start of the next one
        handle(c, frame);
        card_.tick();
        // Before any reply leaves: a client that reads the page after its reply sees
        // what the request did.
        statusPage_.update(card_);
        if (c.drop)
            break;
    }
    if (c.reader.empty())
        c.frameStarted.reset();
}

void Server::flush(Client &c)
{
    while (!c.out.empty()) {
        ssize_t n = c.pageDue ? proto::sendWithDescriptor(c.fd, c.out.data(), c.out.size(), statusPage_.descriptor(),
                                                          MSG_NOSIGNAL)
                              : send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            c.drop = true;
            return;
        }
        c.pageDue = false;
        c.out.erase(c.out.begin(), c.out.begin() + n);
    }
}

void Server::publishEvents()
{
    for (const auto &e : card_.takeEvents()) {
        const auto *p = reinterpret_cast<const uint8_t *>(&e);
        // The struct goes out as its raw bytes; the event client demands exactly this size, so
        // both sides must share one layout.
        const std::vector<uint8_t> payload(p, p + sizeof e);
        for (auto &c : clients_)
            if (c.subscriber && !c.drop)
                queue(c, static_cast<uint16_t>(proto::Command::EventPush), payload);
    }
}

void Server::closeDropped()
{
    for (auto it = clients_.begin(); it != clients_.end();) {
        if (it->drop) {
            close(it->fd);
            it = clients_.erase(it);
        } else {
            ++it;
        }
    }
}

int Server::run(int stopFd)
{
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({stopFd, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        const Watch watch = card_.watch();
        fds.push_back({watch.fd, watch.events, 0});
        for (const auto &c : clients_)
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
        int timeout = -1;
        auto due = card_.deadline();
        if (auto stall = nextFrameDeadline(); stall && (!due || *stall < *due))
            due = stall;
        if (due) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
            timeout = static_cast<int>(std::max<long long>(0, left));
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return 1;
        if (fds[0].revents & POLLIN)
            return 0;
        // Clients first, by the index they had when polled; accepted ones join next round.
        const size_t polled = clients_.size();
        for (size_t i = 0; i < polled; ++i) {
            const short ev = fds[i + kFixedFds].revents;
            if (ev & (POLLIN | POLLHUP | POLLERR))
                receive(clients_[i]);
            if ((ev & POLLOUT) && !clients_[i].drop)
                flush(clients_[i]);
        }
        dropStalledFrames();
        closeDropped();
        if (fds[1].revents & POLLIN)
            accept();
        card_.tick();
        statusPage_.update(card_);
        publishEvents();
        for (auto &c : clients_)
            if (!c.drop && !c.out.empty())
                flush(c);
        closeDropped();
    }
}

} // namespace wlandrv
