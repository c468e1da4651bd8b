// A form timer fires only while it is enabled with an interval above 0, whichever of the
// two settings comes last; it keeps its interval and runs it on the scaled clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "base/form_timer.h"
#include "base/time_scale.h"

namespace {

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "form_timer_test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop for a while and counts the timer's firings.
int FiringsWithin(monitor::FormTimer &timer, int ms)
{
    int fired = 0;
    const auto connection = QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return fired;
}

TEST(FormTimer, IntervalZeroNeverFiresWhateverEnablesIt)
{
    App();
    monitor::FormTimer timer;
    timer.setInterval(0);
    timer.start();
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(FiringsWithin(timer, 60), 0);
    timer.start(0);
    EXPECT_EQ(FiringsWithin(timer, 60), 0);
}

TEST(FormTimer, AnIntervalGivenToAnEnabledTimerStartsIt)
{
    App();
    monitor::FormTimer timer;
    timer.start(0);
    timer.setInterval(10);
    EXPECT_GT(FiringsWithin(timer, 100), 0);
}

TEST(FormTimer, AStoppedTimerStaysStoppedWhenItsIntervalChanges)
{
    App();
    monitor::FormTimer timer;
    timer.start(10);
    timer.stop();
    timer.setInterval(0);
    timer.setInterval(10); // the "disable, interval 0, interval 5000" restart pattern
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(FiringsWithin(timer, 60), 0);
    timer.start();
    EXPECT_GT(FiringsWithin(timer, 100), 0);
}

TEST(TimeScale, DividesEveryWaitAndKeepsAWaitAboveZeroAboveZero)
{
    struct Case {
        int divisor, ms, scaled;
    };
    const Case cases[] = {{1, 1000, 1000}, {4, 1000, 250}, {4, 3, 1}, {4, 0, 0}, {4, -1, -1}, {0, 100, 100}};
    for (const Case &c : cases) {
        monitor::SetTimeDivisor(c.divisor);
        EXPECT_EQ(monitor::ScaledMs(c.ms), c.scaled) << c.divisor << " " << c.ms;
    }
    monitor::SetTimeDivisor(1);
}

TEST(FormTimer, ReportsItsOwnIntervalAndRunsTheScaledOne)
{
    App();
    monitor::SetTimeDivisor(4);
    monitor::FormTimer timer;
    timer.start(1000);
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(static_cast<QTimer &>(timer).interval(), 250);
    timer.setInterval(300);
    EXPECT_EQ(timer.interval(), 300);
    EXPECT_EQ(static_cast<QTimer &>(timer).interval(), 75);
    monitor::SetTimeDivisor(1);
}

} // namespace
