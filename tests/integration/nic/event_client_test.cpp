// The event client against a private wlandrv: the events of each card and power
// change in order, and reconnection after the daemon restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_process.h"
#include "nic_fixture.h"

namespace {

using wlanevents::Event;
using wlanevents::EventClient;

// Googletest builds a new fixture for each test, so each one gets its own daemon and folder. A
// failed start in SetUp() skips the test body.
class EventClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver_.start()) << driver_.why(); }

    DriverProcess driver_{"xp", kScenario};
};

TEST_F(EventClientTest, EachChangeArrivesAsItsEventsInOrder)
{
    EventClient client(driver_.socketPath());
    ASSERT_TRUE(client.connect());
    ASSERT_GE(client.fd(), 0);
    // The rows run in order against one daemon, so card and power state carry over: the card
    // removed by the first row is back for the third. The length of codes is also the number of
    // events to wait for.
    struct Case {
        std::vector<std::string> command;
        Event::Kind kind;
        std::vector<uint32_t> codes;
    } cases[] = {
        {{"remove"}, Event::Kind::DeviceChange, {0x8004, 7}},
        {{"insert"}, Event::Kind::DeviceChange, {0x8000, 7}},
        {{"restart"}, Event::Kind::DeviceChange, {0x8004, 7, 0x8000, 7}},
        {{"queryremove"}, Event::Kind::DeviceChange, {0x8001, 0x8002}},
        {{"suspend"}, Event::Kind::Power, {4}},
        {{"resume"}, Event::Kind::Power, {7}},
        {{"suspend"}, Event::Kind::Power, {4}},
        {{"resume", "standby"}, Event::Kind::Power, {8}},
    };
    uint32_t lastSequence = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.back());
        std::string message;
        ASSERT_TRUE(driver_.ctl(c.command, &message)) << message;
        auto events = collectEvents(client, c.codes.size());
        EXPECT_EQ(codesOf(events), c.codes);
        for (const Event &event : events) {
            EXPECT_EQ(event.kind, c.kind);
            // lastSequence lives outside the loop, so numbers must rise strictly across rows too,
            // and the first must be at least 1.
            EXPECT_GT(event.sequence, lastSequence);
            lastSequence = event.sequence;
            EXPECT_EQ(event.deviceName, c.kind == Event::Kind::Power ? "" : kCardInstance);
        }
    }
    EXPECT_TRUE(client.connected());
}

TEST_F(EventClientTest, ReconnectsWhenTheDaemonComesBack)
{
    EventClient client(driver_.socketPath());
    ASSERT_TRUE(client.connect());
    EXPECT_FALSE(client.reconnectIfNeeded()) << "already connected";

    driver_.stop();
    // The end of the stream shows as a readable socket with nothing to decode.
    EXPECT_TRUE(collectEvents(client, 1).empty());
    // An empty result could also mean that the time limit passed; the client no longer being
    // connected shows that it noticed the end of the stream.
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.fd(), -1);
    EXPECT_FALSE(client.reconnectIfNeeded()) << "nobody listens";

    ASSERT_TRUE(driver_.start()) << driver_.why();
    // reconnectIfNeeded() is true just for the call that makes the connection. It is false both
    // while connected and while nobody listens, so polling for true waits for the new connection.
    ASSERT_TRUE(waitFor([&] { return client.reconnectIfNeeded(); }));
    EXPECT_GE(client.fd(), 0);
    ASSERT_TRUE(driver_.ctl({"remove"}));
    auto events = collectEvents(client, 2);
    EXPECT_EQ(codesOf(events), (std::vector<uint32_t>{0x8004, 7}));
}

TEST(EventClientWithoutDaemon, ConnectFailsAndReadingIsHarmless)
{
    EventClient client("/nonexistent-folder/driver.sock", 100);
    EXPECT_FALSE(client.connect());
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.fd(), -1);
    EXPECT_TRUE(client.readPending().empty());
    EXPECT_FALSE(client.reconnectIfNeeded());
}

} // namespace
