// Malformed client messages: the offending client is dropped, the daemon and its
// other clients carry on.
#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "private_driver.h"

namespace drvtest {
namespace {

namespace proto = wlandrv::proto;
using Bytes = std::vector<uint8_t>;

// Copies the header struct in host byte order. The length is whatever the caller claims, not tied
// to any payload, so that cases can announce bytes that never come.
Bytes header(uint32_t length, uint16_t command, uint16_t reserved = 0)
{
    proto::FrameHeader h{length, command, reserved};
    Bytes b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    return b;
}

// The counterpart with a true length: frames built here are well formed on the outside, and a
// fault can only lie in the command or the payload.
Bytes frame(uint16_t command, Bytes payload)
{
    Bytes b = header(static_cast<uint32_t>(payload.size()), command);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// True when the daemon closes the connection (reads reach the end, no reply).
bool closedByDaemon(int fd)
{
    // End of stream makes recv return 0, while a reply of any size returns more and fails the
    // check. The 15 seconds have to exceed the time the daemon waits for an unfinished frame,
    // because one test relies on that timeout.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 15000) <= 0)
        return false;
    uint8_t b[64];
    return recv(fd, b, sizeof b, 0) == 0;
}

// Opens a connection of its own for each call, so it shows both that the daemon accepts new
// clients and that it answers them. The connection takes up a place in the client table while it
// is open.
bool serves()
{
    int fd = proto::connectDriver();
    if (fd < 0)
        return false;
    proto::Status status;
    const bool ok =
        proto::transact(fd, proto::Command::CardList, nullptr, 0, &status, nullptr) && status == proto::Status::Ok;
    close(fd);
    return ok;
}

TEST(Wire, MalformedMessagesDropOnlyTheirClient)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    // Opened before the malformed messages and left silent until they have all been sent, to show
    // that dropping the other clients does not disturb it.
    int bystander = proto::connectDriver();
    ASSERT_GE(bystander, 0);

    // `declared` goes into the request header and `actual` sets how many bytes follow it. The
    // frame length always fits what is sent, so only the inner length can disagree: (64, 10)
    // promises 64 bytes and delivers 10.
    const auto ndis = [](uint32_t declared, size_t actual) {
        proto::NdisRequestHeader h{1, 1, 0, {0, 0, 0}, 0xFF00001C, declared};
        Bytes p(sizeof h + actual, 0);
        std::memcpy(p.data(), &h, sizeof h);
        return frame(static_cast<uint16_t>(proto::Command::NdisRequest), p);
    };
    // A run of NDIS requests: u32 count, then each entry behind its u32 size.
    const auto batch = [&](uint32_t count, const std::vector<Bytes> &entries, size_t extraSize = 0) {
        // The count and the entries are independent, so batch(2, {probe}) announces two requests
        // and holds one. `extraSize` inflates the size word before each entry; with 1, the entry
        // claims a byte past the end of the payload.
        Bytes p;
        proto::appendU32(&p, count);
        for (const Bytes &e : entries) {
            proto::appendU32(&p, static_cast<uint32_t>(e.size() + extraSize));
            p.insert(p.end(), e.begin(), e.end());
        }
        return frame(static_cast<uint16_t>(proto::Command::NdisBatch), p);
    };
    const Bytes probeFrame = ndis(4, 4);
    // An entry in a run is a request payload without a frame header, so the header of the complete
    // frame is cut off.
    const Bytes probe(probeFrame.begin() + proto::kHeaderSize, probeFrame.end());
    struct Case {
        const char *what;
        Bytes bytes;
        bool hangUp; // the client leaves right after sending
    } cases[] = {
        {"run without requests", batch(0, {}), false},
        {"run of more requests than allowed",
         batch(proto::kMaxBatch + 1, std::vector<Bytes>(proto::kMaxBatch + 1, probe)), false},
        {"run with fewer requests than counted", batch(2, {probe}), false},
        {"run whose entry runs past its end", batch(1, {probe}, 1), false},
        {"run with a malformed request", batch(1, {Bytes(7, 0)}), false},
        {"run with bytes after its requests",
         [&] {
             Bytes b = batch(1, {probe});
             // The added byte is counted in the frame as well, by raising the lowest byte of its
             // little-endian length. The frame is then consistent, and the surplus can be noticed
             // only by parsing the run. This works as long as that length byte is below 255
             // beforehand.
             b.push_back(0);
             b[0] += 1;
             return b;
         }(),
         false},
        {"oversized length", header(proto::kMaxPayload + 1, 2), false},
        {"huge length", header(0xFFFFFFFFu, 1), false},
        {"unknown command", frame(999, {}), false},
        {"reply code from a client", frame(0x8001, Bytes(260, 0)), false},
        {"event from a client", frame(static_cast<uint16_t>(proto::Command::EventPush), Bytes(272, 0)), false},
        {"reserved bits set", header(0, 10, 7), false},
        {"open with a short name block", frame(static_cast<uint16_t>(proto::Command::OpenAdapter), Bytes(12, 'x')),
         false},
        {"NDIS buffer shorter than declared", ndis(64, 10), false},
        {"NDIS buffer longer than declared", ndis(4, 10), false},
        {"NDIS header cut short", frame(static_cast<uint16_t>(proto::Command::NdisRequest), Bytes(7, 0)), false},
        {"card list with a payload", frame(static_cast<uint16_t>(proto::Command::CardList), Bytes(3, 0)), false},
        {"control text without its zero", frame(static_cast<uint16_t>(proto::Command::Control), {'s', 't'}), false},
        {"subscribe with a payload", frame(static_cast<uint16_t>(proto::Command::Subscribe), {1}), false},
        {"short header, then gone", Bytes{5, 0, 0}, true},
        {"payload cut off, then gone", header(100, 2), true},
        {"whole request, then gone", frame(static_cast<uint16_t>(proto::Command::CardList), {}), true},
    };
    // Each case uses a new connection, since the daemon is expected to drop the one before.
    for (const auto &c : cases) {
        int fd = proto::connectDriver();
        ASSERT_GE(fd, 0) << c.what;
        // MSG_NOSIGNAL turns a connection the daemon has already closed into a failed send;
        // otherwise SIGPIPE would end the test program.
        ASSERT_EQ(send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.bytes.size()));
        // Clients that leave at once have nothing to read, so for them only the check that the
        // daemon still serves others remains.
        if (c.hangUp) {
            close(fd);
        } else {
            EXPECT_TRUE(closedByDaemon(fd)) << c.what;
            close(fd);
        }
        // Asked after every case, so a failure names the message that caused it.
        EXPECT_TRUE(serves()) << "after: " << c.what;
    }
    proto::Status status;
    EXPECT_TRUE(proto::transact(bystander, proto::Command::CardList, nullptr, 0, &status, nullptr))
        << "a connection opened before keeps working";
    close(bystander);
}

TEST(Wire, PeersOfAnotherUserAreRefused)
{
    // Only root may switch to another user id, so the test is skipped for everyone else.
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    // Open the way in, so only the daemon's own check stands between.
    const std::string socketPath = proto::driverSocketPath();
    // Connecting to a Unix socket takes search permission on the folders above it and write
    // permission on the socket itself. Without these changes the child's connect would fail and it
    // would exit with 2.
    ASSERT_EQ(chmod(driver.folder().c_str(), 0711), 0);
    ASSERT_EQ(chmod((driver.folder() + "/run").c_str(), 0711), 0);
    ASSERT_EQ(chmod(socketPath.c_str(), 0666), 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The extra byte is the terminating zero. The path including it has to fit into `sun_path`.
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const pid_t child = fork();
    // The group is changed first because the process may no longer do so once it has given up
    // root. Every path of the child ends in _exit, so it never returns into the test, where the
    // PrivateDriver it inherited would be destroyed a second time.
    if (child == 0) {
        // 0: refused, told that its user is not served; 1: anything else; 2: could not try.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
            _exit(2);
        proto::Status answer = proto::Status::Ok;
        std::vector<uint8_t> why;
        // The refusal has to arrive as a Failed reply with a reason that names the user id. A
        // connection closed without a word counts as 1.
        const bool told = proto::transact(fd, proto::Command::CardList, nullptr, 0, &answer, &why);
        const std::string text(why.begin(), why.end());
        _exit(told && answer == proto::Status::Failed && text.find("runs as user 65534") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this has to hold before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(serves());
}

TEST(Wire, StalledHalfMessageBlocksNoOne)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    int staller = proto::connectDriver();
    ASSERT_GE(staller, 0);
    // Announces 260 bytes of payload and sends none, which leaves the daemon in the middle of a
    // frame while the other clients are served. The connection stays open until they are done.
    const Bytes half = header(260, static_cast<uint16_t>(proto::Command::OpenAdapter));
    ASSERT_EQ(send(staller, half.data(), half.size(), MSG_NOSIGNAL), static_cast<ssize_t>(half.size()));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(serves());
    close(staller);
}

TEST(Wire, AHalfMessageLeftUnfinishedDropsItsClient)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    int staller = proto::connectDriver();
    ASSERT_GE(staller, 0);
    // A complete header is 8 bytes, of which only the first 3 are sent. The client keeps its
    // connection open, so the end has to come from the daemon.
    const Bytes three = header(0, static_cast<uint16_t>(proto::Command::CardList));
    ASSERT_EQ(send(staller, three.data(), 3, MSG_NOSIGNAL), 3);
    EXPECT_TRUE(closedByDaemon(staller)) << "the daemon gives up on the frame after a few seconds";
    close(staller);
    EXPECT_TRUE(serves());
}

TEST(Wire, AFullTableOfIdleClientsMakesRoomForANewOne)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    // Subscribes before the idle clients connect, which makes it the oldest connection of all.
    // Dropping simply by age would therefore hit it first.
    Subscriber events;
    ASSERT_TRUE(events.ok());
    std::vector<int> idle;
    // 63 idle clients and the subscriber make 64 connections. The one that serves() opens is the
    // 65th, for which the first idle client has to go.
    for (int i = 0; i < 63; ++i) {
        idle.push_back(proto::connectDriver());
        ASSERT_GE(idle.back(), 0);
    }
    ASSERT_TRUE(serves()) << "the table was full";
    EXPECT_TRUE(closedByDaemon(idle.front())) << "the client quiet the longest made way";
    EXPECT_TRUE(driver.ctl({"remove"}));
    EXPECT_EQ(events.next(2), (std::vector<std::string>{"device 0x8004", "device 0x7"}))
        << "a subscriber is not taken for idle";
    for (int fd : idle)
        close(fd);
}

TEST(Wire, FramesSplitAcrossWritesAndBatchedAreAnswered)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    int fd = proto::connectDriver();
    ASSERT_GE(fd, 0);
    Bytes two = frame(static_cast<uint16_t>(proto::Command::CardList), {});
    two.insert(two.end(), two.begin(), two.end());
    // One byte per write and no reading in between: the daemon has to gather each frame from
    // pieces, and the second request may arrive before the first reply is read.
    for (size_t i = 0; i < two.size(); ++i)
        ASSERT_EQ(send(fd, &two[i], 1, MSG_NOSIGNAL), 1);
    for (int i = 0; i < 2; ++i) {
        proto::Frame reply;
        ASSERT_TRUE(proto::readFrame(fd, &reply, 15000));
        // A reply carries the command it answers with the reply flag added.
        EXPECT_EQ(reply.command, static_cast<uint16_t>(proto::Command::CardList) | proto::kReplyFlag);
    }
    close(fd);
}

} // namespace
} // namespace drvtest
