// How long a client waits on the CPU for the daemon's reply: it waits on a machine with
// several CPUs, stops waiting for a while after a reply that came too late to be waited
// for, and tries again after that rest.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "reply_pace.h"

namespace wlandrv::proto {
namespace {

using std::chrono::microseconds;

TEST(ReplyPace, RestsAfterASlowReplyThenWaitsAgain)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one CPU: never waits";
    ReplyPace pace;
    const auto now = ReplyPace::Clock::now;
    EXPECT_TRUE(pace.waitUntilDue(now()));
    pace.arrivedLate(microseconds(40)); // quick enough to be waited for next time
    EXPECT_TRUE(pace.waitUntilDue(now()));
    pace.arrivedInTime();
    EXPECT_TRUE(pace.waitUntilDue(now()));

    pace.arrivedLate(std::chrono::milliseconds(2)); // a busy machine
    int slept = 0;
    while (!pace.waitUntilDue(now()))
        ++slept;
    EXPECT_EQ(slept, 8);
}

TEST(ReplyPace, WaitsUntilTheLearntTime)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one CPU: never waits";
    ReplyPace pace;
    pace.arrivedLate(microseconds(80));
    const auto sent = ReplyPace::Clock::now();
    ASSERT_TRUE(pace.waitUntilDue(sent));
    EXPECT_GE(ReplyPace::Clock::now() - sent, microseconds(80));
}

} // namespace
} // namespace wlandrv::proto
