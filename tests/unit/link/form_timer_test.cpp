// A form timer fires only while it is enabled with an interval above 0, whichever of the
// two settings comes last.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "base/form_timer.h"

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

} // namespace
