// The client side of the wire protocol over a socket pair: a request leaves in one
// write, its reply is read whole, and a silent, closed or babbling peer fails the
// request instead of hanging or mixing replies.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "protocol.h"

namespace wlandrv::proto {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a reply as the daemon side would send it: the request's command number with kReplyFlag
// set, and a payload that starts with the status as four bytes in host order. The bytes of rest
// follow directly, so {9, 8, 7} gives a payload of seven bytes.
Bytes replyFrame(Command command, Status status, const Bytes &rest)
{
    Bytes payload(sizeof(uint32_t));
    const auto code = static_cast<uint32_t>(status);
    std::memcpy(payload.data(), &code, sizeof code);
    payload.insert(payload.end(), rest.begin(), rest.end());
    return encodeFrame(static_cast<uint16_t>(command) | kReplyFlag, payload.data(), payload.size());
}

// Waits until the other end has taken every byte sent so far, so the next write
// reaches it as a read of its own.
void waitUntilTaken(int fd)
{
    // SIOCOUTQ falls to zero once the other end has read what was sent. A failing ioctl ends the
    // wait too, so an error cannot keep the loop spinning.
    int queued = 1;
    while (ioctl(fd, SIOCOUTQ, &queued) == 0 && queued > 0)
        std::this_thread::yield();
}

// Holds both ends of a socket pair. The test thread drives the client end through transact while
// peerThread plays the daemon on the other. No lock guards received or peer, so a test joins the
// thread before it reads either.
class ProtocolClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        client = fds[0];
        peer = fds[1];
        ASSERT_TRUE(setReplyTimeout(client, 200));
    }
    void TearDown() override
    {
        // The join comes first because the thread still uses peer and may set it to -1. A test
        // that has already joined leaves the thread not joinable, and this step is skipped.
        if (peerThread.joinable())
            peerThread.join();
        close(client);
        if (peer >= 0)
            close(peer);
    }

    // The peer reads one request, then sends each piece as its own write.
    void answerWith(std::vector<Bytes> pieces, bool closeAfter = false)
    {
        // The pieces are moved into the lambda because the parameter is gone once answerWith
        // returns. Assigning to a std::thread that is still joinable ends the program, so a test
        // that calls this again must join first.
        peerThread = std::thread([this, pieces = std::move(pieces), closeAfter] {
            Frame request;
            if (!readFrame(peer, &request, 5000))
                return;
            received = request;
            for (const Bytes &piece : pieces) {
                // Nothing is queued before the first piece, so it goes out at once. Later pieces
                // wait, because a stream socket may otherwise hand two writes to the reader as
                // one.
                waitUntilTaken(peer);
                // With MSG_NOSIGNAL, a client end that is already closed makes send fail instead
                // of raising SIGPIPE, which would kill the whole test program.
                if (send(peer, piece.data(), piece.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(piece.size()))
                    return;
            }
            if (closeAfter) {
                close(peer);
                // The -1 tells TearDown and the case loop below that this end is already closed,
                // so the descriptor number is not closed twice.
                peer = -1;
            }
        });
    }

    int client = -1;
    int peer = -1;
    std::thread peerThread;
    Frame received;
};

TEST_F(ProtocolClient, RequestLeavesWholeAndItsReplyIsRead)
{
    const Bytes request = {1, 2, 3, 4, 5};
    // The status is an error on purpose: transact still returns true, because a reply did arrive,
    // and hands the daemon's verdict back separately.
    answerWith({replyFrame(Command::NdisRequest, Status::BufferTooShort, {9, 8, 7})});
    Status status = Status::Ok;
    Bytes rest;
    ASSERT_TRUE(transact(client, Command::NdisRequest, request.data(), request.size(), &status, &rest));
    EXPECT_EQ(status, Status::BufferTooShort);
    EXPECT_EQ(rest, (Bytes{9, 8, 7}));
    peerThread.join();
    EXPECT_EQ(received.command, static_cast<uint16_t>(Command::NdisRequest));
    EXPECT_EQ(received.payload, request);
}

TEST_F(ProtocolClient, ReplyCutIntoPiecesIsPutTogether)
{
    // The payload is 3004 bytes, four of status and 3000 of data, so a cut at 1500 falls well
    // inside it.
    const Bytes whole = replyFrame(Command::CardList, Status::Ok, Bytes(3000, 0x5A));
    struct Cut {
        const char *name;
        size_t at;
    };
    for (const Cut cut :
         {Cut{"inside the header", 3}, Cut{"after the header", kHeaderSize}, Cut{"inside the payload", 1500}}) {
        answerWith({Bytes(whole.begin(), whole.begin() + static_cast<long>(cut.at)),
                    Bytes(whole.begin() + static_cast<long>(cut.at), whole.end())});
        // Starts as Failed so that the Ok expected below can only come from the reply.
        Status status = Status::Failed;
        Bytes rest;
        EXPECT_TRUE(transact(client, Command::CardList, nullptr, 0, &status, &rest)) << cut.name;
        EXPECT_EQ(status, Status::Ok) << cut.name;
        EXPECT_EQ(rest, Bytes(3000, 0x5A)) << cut.name;
        peerThread.join();
    }
}

TEST_F(ProtocolClient, SilentClosedOrBabblingPeerFailsTheRequest)
{
    const Bytes reply = replyFrame(Command::CardList, Status::Ok, {});
    Bytes twice = reply;
    twice.insert(twice.end(), reply.begin(), reply.end());
    Bytes wrongCommand = replyFrame(Command::IpDetail, Status::Ok, {});
    struct Case {
        const char *name;
        std::vector<Bytes> pieces;
        bool closeAfter;
    };
    // The doubled reply goes out as one piece, so the surplus bytes arrive together with the valid
    // reply.
    const Case cases[] = {
        {"no answer within the reply time-out", {}, false},
        {"half a reply, then nothing", {Bytes(reply.begin(), reply.begin() + 4)}, false},
        {"closed before answering", {}, true},
        {"bytes beyond the reply", {twice}, false},
        {"the reply of another command", {wrongCommand}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh pair, since unread bytes or a closed end left by one case would
        // otherwise decide the outcome of the next.
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        close(client);
        if (peer >= 0)
            close(peer);
        client = fds[0];
        peer = fds[1];
        ASSERT_TRUE(setReplyTimeout(client, 200));
        answerWith(c.pieces, c.closeAfter);
        Status status;
        EXPECT_FALSE(transact(client, Command::CardList, nullptr, 0, &status, nullptr));
        peerThread.join();
    }
}

TEST_F(ProtocolClient, EventsPushedRightAfterTheSubscribeReplyStayForTheReader)
{
    Event event{};
    event.kind = static_cast<uint32_t>(EventKind::Power);
    event.code = PBT_APMSUSPEND;
    event.sequence = 1;
    // The reply and the event go out in one write, so both can be waiting when transact reads.
    // Surplus bytes fail a CardList request above, but after Subscribe they must be left in the
    // socket.
    Bytes both = replyFrame(Command::Subscribe, Status::Ok, {});
    const Bytes push = encodeFrame(static_cast<uint16_t>(Command::EventPush), &event, sizeof event);
    both.insert(both.end(), push.begin(), push.end());
    answerWith({both});
    Status status = Status::Failed;
    ASSERT_TRUE(transact(client, Command::Subscribe, nullptr, 0, &status, nullptr));
    EXPECT_EQ(status, Status::Ok);
    Frame pushed;
    // Had transact read past its own reply, the start of this frame would be gone and the read
    // would fail.
    ASSERT_TRUE(readFrame(client, &pushed, 5000));
    EXPECT_EQ(pushed.command, static_cast<uint16_t>(Command::EventPush));
    ASSERT_EQ(pushed.payload.size(), sizeof event);
    EXPECT_EQ(std::memcmp(pushed.payload.data(), &event, sizeof event), 0);
}

} // namespace
} // namespace wlandrv::proto
