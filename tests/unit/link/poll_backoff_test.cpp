#include "rules/poll_backoff.h"

#include <gtest/gtest.h>

#include <vector>

using monitor::AnimationRestart;
using monitor::PollBackoff;

namespace {

constexpr uint32_t kMinute = 60000;

// A poll driven by a hand-set tick count, one tick per simulated second.
struct PollFixture : ::testing::Test {
    uint32_t now = 0;   // the tick count the poll sees
    uint32_t ticks = 0; // one-second ticks run so far
    PollBackoff backoff{[this] { return now; }};

    // The ticks (numbered from the fixture's start) at which the full refresh ran.
    std::vector<uint32_t> RunsWithin(uint32_t seconds, bool visible, bool ready)
    {
        std::vector<uint32_t> runs;
        for (uint32_t s = 0; s < seconds; ++s, now += 1000, ++ticks)
            if (backoff.FullRefreshDue(visible, ready))
                runs.push_back(ticks);
        return runs;
    }
};

} // namespace

TEST_F(PollFixture, VisibleWindowRefreshesEveryThirdTick)
{
    EXPECT_EQ(RunsWithin(9, true, true), (std::vector<uint32_t>{2, 5, 8}));
    EXPECT_EQ(backoff.backoffLevel(), 1);
}

TEST_F(PollFixture, HiddenWindowWithLinkBacksOffTo2_5_10_15Minutes)
{
    const std::vector<uint32_t> runs = RunsWithin(60 * 60, false, true);
    // First tick at once, then more than 2, 5, 10 and 15 minutes after the previous run.
    const std::vector<uint32_t> expected = {
        0, 121, 121 + 301, 121 + 301 + 601, 121 + 301 + 601 + 901, 121 + 301 + 601 + 901 + 901};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(backoff.backoffLevel(), PollBackoff::kTopLevel);
    EXPECT_EQ(backoff.skipCount(), 2);
}

TEST_F(PollFixture, HiddenWindowWithoutLinkRefreshesEveryTick)
{
    EXPECT_EQ(RunsWithin(5, false, true), (std::vector<uint32_t>{0}));
    EXPECT_EQ(RunsWithin(4, false, false), (std::vector<uint32_t>{5, 6, 7, 8}));
}

TEST_F(PollFixture, ShowingTheWindowDropsTheBackoffToTwoMinutes)
{
    now = 5 * kMinute;
    RunsWithin(60 * 60, false, true); // well into the 15-minute level
    RunsWithin(1, true, true);
    EXPECT_EQ(backoff.backoffLevel(), 1);
    const uint32_t hiddenFrom = ticks;
    const std::vector<uint32_t> runs = RunsWithin(3 * 60, false, true);
    ASSERT_FALSE(runs.empty());
    EXPECT_LE(runs.front() - hiddenFrom, 121u);
}

TEST_F(PollFixture, PeriodSurvivesTheTickCounterWrapping)
{
    now = 0xFFFFFFFFu - 30 * 1000; // the counter wraps 30 s into the run
    const std::vector<uint32_t> runs = RunsWithin(4 * 60, false, true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1] - runs[0], 121u);
}

TEST_F(PollFixture, AdapterAppearingRestartsThePeriod)
{
    RunsWithin(200, false, true); // level 2: the next run is due 5 minutes after the last
    now += 10 * kMinute;
    backoff.RestartPeriod();
    EXPECT_TRUE(RunsWithin(5 * 60, false, true).empty());
    EXPECT_EQ(RunsWithin(2, false, true).size(), 1u);
}

TEST_F(PollFixture, ResetSkipsMakesTheNextVisibleTickWaitAgain)
{
    RunsWithin(2, true, true);
    backoff.ResetSkips();
    EXPECT_EQ(backoff.skipCount(), 0);
    EXPECT_TRUE(RunsWithin(2, true, true).empty());
    EXPECT_EQ(RunsWithin(1, true, true).size(), 1u);
}

TEST_F(PollFixture, RefreshOnNextTickSkipsTheWaitOnceAfterAConnect)
{
    RunsWithin(3, true, true); // the refresh just ran: two ticks would be skipped now
    backoff.RefreshOnNextTick();
    EXPECT_EQ(RunsWithin(4, true, true), (std::vector<uint32_t>{3, 6}));
}

TEST(AnimationRestartCounter, DueOnEvery61stTickThenSoonerAfterTcpip)
{
    AnimationRestart restart;
    std::vector<int> due;
    for (int tick = 1; tick <= 122; ++tick)
        if (restart.Tick())
            due.push_back(tick);
    EXPECT_EQ(due, (std::vector<int>{61, 122}));

    restart.SawTcpipPending();
    due.clear();
    for (int tick = 1; tick <= 24; ++tick)
        if (restart.Tick())
            due.push_back(tick);
    EXPECT_EQ(due, (std::vector<int>{12, 24}));
}
