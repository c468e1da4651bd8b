// The event client against a scripted peer: how it cuts and decodes the stream,
// and what it does with bytes that are not events.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "event_client.h"

namespace {

namespace proto = wlandrv::proto;
using wlanevents::Event;
using wlanevents::EventClient;

// A listening socket that answers one subscription and then sends what the test writes.
class ScriptedDaemon {
public:
    ScriptedDaemon()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wlan-events-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : "";
        path_ = folder_ + "/driver.sock";
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        listen(listener_, 1);
    }
    ~ScriptedDaemon()
    {
        if (peer_ >= 0)
            close(peer_);
        close(listener_);
        std::filesystem::remove_all(folder_);
    }

    // Connects the client while answering its subscription with status.
    bool connect(EventClient &client, uint32_t status = 0)
    {
        // The answer needs a thread of its own, because client.connect() waits for the reply to
        // its subscription and would otherwise block the code that sends it. Only a Subscribe
        // request is answered, with the same command number plus the reply flag and the status as
        // payload.
        std::thread answer([&] {
            peer_ = accept(listener_, nullptr, nullptr);
            proto::Frame request;
            if (peer_ >= 0 && proto::readFrame(peer_, &request, 10000) &&
                request.command == static_cast<uint16_t>(proto::Command::Subscribe))
                proto::sendFrame(peer_, request.command | proto::kReplyFlag, &status, sizeof status);
        });
        const bool connected = client.connect();
        // Joined before returning: the thread sets peer_, which write() and hangUp() use next, and
        // it refers to the status parameter, which ends with this call.
        answer.join();
        return connected;
    }

    // Returns void because ASSERT_EQ leaves the function with a plain return. A failed send
    // therefore ends this method, not the calling test.
    void write(const std::vector<uint8_t> &bytes)
    {
        ASSERT_EQ(send(peer_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    void hangUp()
    {
        close(peer_);
        // Marks the descriptor as closed so that the destructor does not close the same number a
        // second time.
        peer_ = -1;
    }
    const std::string &path() const { return path_; }

private:
    std::string folder_, path_;
    int listener_ = -1;
    int peer_ = -1;
};

// Encodes one complete pushed event. The struct is zeroed first, so fields that are not set here
// go out as zeros.
std::vector<uint8_t> eventFrame(proto::EventKind kind, uint32_t code, uint32_t sequence, const char *device = "")
{
    proto::Event event{};
    event.kind = static_cast<uint32_t>(kind);
    event.code = code;
    event.sequence = sequence;
    proto::putText(event.deviceName, device);
    return proto::encodeFrame(static_cast<uint16_t>(proto::Command::EventPush), &event, sizeof event);
}

// Reads until something arrives or the stream ends (the peer wrote before this).
std::vector<Event> readSoon(EventClient &client)
{
    // Waiting first matters because readPending() returns at once when nothing has arrived. The
    // end of the stream wakes poll as well. A disconnected client has descriptor -1, which poll
    // ignores, so such a call would last the full ten seconds; the loops below check connected()
    // first.
    pollfd p{client.fd(), POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0)
        return {};
    return client.readPending();
}

TEST(EventClientDecode, AnEventSplitAcrossWritesComesOnceWhole)
{
    ScriptedDaemon daemon;
    EventClient client(daemon.path());
    ASSERT_TRUE(daemon.connect(client));
    EXPECT_TRUE(client.readPending().empty()) << "nothing sent yet, and no waiting";

    std::vector<uint8_t> frame = eventFrame(proto::EventKind::DeviceChange, 0x8000, 1, "card-1");
    // Byte 20 lies behind the frame header and inside the event, so the client knows the length
    // but lacks part of the payload.
    std::vector<uint8_t> head(frame.begin(), frame.begin() + 20), tail(frame.begin() + 20, frame.end());
    daemon.write(head);
    // The first part wakes the reader but completes no event. The client has to hold these 20
    // bytes until the rest arrives.
    EXPECT_TRUE(readSoon(client).empty());
    daemon.write(tail);
    auto events = readSoon(client);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Event::Kind::DeviceChange);
    EXPECT_EQ(events[0].code, 0x8000u);
    EXPECT_EQ(events[0].deviceName, "card-1");
    EXPECT_TRUE(client.connected());
}

TEST(EventClientDecode, SeveralEventsInOneReadKeepTheirOrder)
{
    ScriptedDaemon daemon;
    EventClient client(daemon.path());
    ASSERT_TRUE(daemon.connect(client));
    std::vector<uint8_t> bytes;
    // The u suffixes keep all three tuples of one type, which the braced list requires.
    for (auto [kind, code, sequence] :
         {std::tuple{proto::EventKind::Power, 4u, 1u}, std::tuple{proto::EventKind::Power, 8u, 2u},
          std::tuple{proto::EventKind::DeviceChange, 7u, 3u}}) {
        auto frame = eventFrame(kind, code, sequence);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    daemon.write(bytes);
    std::vector<Event> events;
    // A stream socket does not keep write boundaries, so one write may arrive over several reads.
    // An empty result ends the loop, which keeps a missing event from causing an endless wait.
    while (events.size() < 3 && client.connected()) {
        auto more = readSoon(client);
        if (more.empty())
            break;
        events.insert(events.end(), more.begin(), more.end());
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Event::Kind::Power);
    EXPECT_EQ(events[1].code, 8u);
    EXPECT_EQ(events[2].kind, Event::Kind::DeviceChange);
    EXPECT_EQ(events[2].sequence, 3u);
}

TEST(EventClientDecode, BytesThatAreNoEventEndTheConnection)
{
    proto::Event event{};
    struct Case {
        const char *what;
        // Each entry breaks one rule. The foreign command carries a full-size event, the short
        // event has the right command but 8 payload bytes, and the unknown kind is otherwise well
        // formed. The last two are raw headers: length first with the low byte leading, then the
        // command, then the reserved field. The final one announces 0x7FFFFFFF bytes and sends
        // none, so it must be refused on the header alone instead of being waited for.
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"another command", proto::encodeFrame(static_cast<uint16_t>(proto::Command::CardList), &event, sizeof event)},
        {"a short event", proto::encodeFrame(static_cast<uint16_t>(proto::Command::EventPush), &event, 8)},
        {"an unknown kind", eventFrame(static_cast<proto::EventKind>(9), 7, 1)},
        {"a header with a reserved field", {4, 0, 0, 0, 21, 0, 1, 0, 0, 0, 0, 0}},
        {"an oversized length", {0xFF, 0xFF, 0xFF, 0x7F, 21, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new daemon and client for each case, since the bad bytes end the connection.
        ScriptedDaemon daemon;
        EventClient client(daemon.path());
        ASSERT_TRUE(daemon.connect(client));
        // A good event goes ahead of the bad bytes in the same write, so the client has to deliver
        // what it has already decoded even though it disconnects during that read.
        std::vector<uint8_t> bytes = eventFrame(proto::EventKind::DeviceChange, 0x8004, 1);
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        daemon.write(bytes);
        auto events = readSoon(client);
        ASSERT_EQ(events.size(), 1u) << "the event before still counts";
        EXPECT_EQ(events[0].code, 0x8004u);
        EXPECT_FALSE(client.connected());
        EXPECT_EQ(client.fd(), -1);
    }
}

TEST(EventClientDecode, TheEndOfTheStreamDisconnects)
{
    ScriptedDaemon daemon;
    EventClient client(daemon.path());
    ASSERT_TRUE(daemon.connect(client));
    daemon.write(eventFrame(proto::EventKind::DeviceChange, 0x8004, 1));
    daemon.hangUp();
    std::vector<Event> events;
    // The event and the end of the stream may be seen in one read or in two, so reading goes on
    // until the client disconnects. The limit of ten reads stops the test if it never does.
    for (int reads = 0; reads < 10 && client.connected(); ++reads) {
        auto more = readSoon(client);
        events.insert(events.end(), more.begin(), more.end());
    }
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(client.connected());
}

TEST(EventClientDecode, ARefusedSubscriptionIsNoConnection)
{
    ScriptedDaemon daemon;
    EventClient client(daemon.path());
    // The reply arrives in full but carries a failure status, so receiving an answer is not
    // enough: connect() must look at its content.
    EXPECT_FALSE(daemon.connect(client, static_cast<uint32_t>(proto::Status::Failed)));
    EXPECT_FALSE(client.connected());
}

} // namespace
