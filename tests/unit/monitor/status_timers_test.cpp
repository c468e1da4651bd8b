// The status poll beside the connection check: held, it keeps its countdown and keeps a
// tick that falls due for the moment it is let go; enabling a running poll leaves its
// countdown alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <functional>

#include "base/status_timers.h"

namespace {

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "status_timers_test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

bool WaitFor(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class StatusTimersTest : public ::testing::Test {
protected:
    StatusTimersTest() { App(); }
    // The poll's own timer, firing whether or not its tick is handed on.
    int pollTimeouts() const { return static_cast<int>(timeouts.count()); }

    monitor::StatusTimers timers;
    QSignalSpy ticks{&timers, &monitor::StatusTimers::pollDue};
    QSignalSpy timeouts{&timers.poll(), &QTimer::timeout};
};

TEST_F(StatusTimersTest, EnablingARunningPollKeepsItsCountdown)
{
    timers.startPoll();
    ASSERT_TRUE(WaitFor([&] { return timers.poll().remainingTime() < 600; }));
    const int left = timers.poll().remainingTime();
    timers.resumePoll();
    EXPECT_LE(timers.poll().remainingTime(), left);
    timers.holdPoll();
    timers.releasePoll();
    EXPECT_LE(timers.poll().remainingTime(), left);
    EXPECT_TRUE(timers.poll().isActive());
}

TEST_F(StatusTimersTest, ATickDueWhileHeldComesOnceWhenLetGo)
{
    timers.startPoll();
    timers.holdPoll();
    ASSERT_TRUE(WaitFor([&] { return pollTimeouts() >= 2; }));
    EXPECT_EQ(ticks.count(), 0) << "no tick while the check runs";
    timers.releasePoll();
    ASSERT_TRUE(WaitFor([&] { return ticks.count() >= 1; }));
    EXPECT_EQ(ticks.count(), 1) << "the ticks that fell due are one tick";
    const int before = pollTimeouts();
    ASSERT_TRUE(WaitFor([&] { return pollTimeouts() > before; }));
    EXPECT_EQ(ticks.count(), 2) << "then the poll ticks as before";
}

TEST_F(StatusTimersTest, APollStoppedWhileHeldGivesNoTickAndIsEnabledWhenLetGo)
{
    timers.startPoll();
    timers.holdPoll();
    ASSERT_TRUE(WaitFor([&] { return pollTimeouts() >= 1; }));
    timers.stopPoll();
    EXPECT_FALSE(timers.poll().isActive());
    timers.releasePoll();
    EXPECT_TRUE(timers.poll().isActive());
    EXPECT_EQ(timers.poll().interval(), 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks.count(), 0);
}

} // namespace
