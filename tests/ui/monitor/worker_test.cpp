// The worker thread: created waiting, one pass per resume, a reliable isSuspended,
// prompt suspension and termination, and user-interface work in posting order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <atomic>
#include <future>
#include <vector>

#include "base/worker_thread.h"
#include "monitor_fixture.h"

namespace {

using monitor::WorkerThread;
using monitor_test::MonitorTest;

using WorkerTest = MonitorTest; // for its application object and WaitFor

TEST_F(WorkerTest, CreatedWaitingAndOnePassPerResume)
{
    std::atomic<int> passes{0};
    WorkerThread worker;
    worker.setPass([&](WorkerThread &) { ++passes; });
    EXPECT_TRUE(worker.isSuspended());
    EXPECT_EQ(passes, 0);
    for (int expected = 1; expected <= 3; ++expected) {
        worker.resume();
        ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
        EXPECT_EQ(passes, expected);
    }
}

TEST_F(WorkerTest, NotSuspendedWhileAPassRuns)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    WorkerThread worker;
    worker.setPass([released](WorkerThread &) { released.wait(); });
    worker.resume();
    EXPECT_FALSE(worker.isSuspended());
    worker.resume(); // a resume while running starts nothing more
    release.set_value();
    EXPECT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
}

TEST_F(WorkerTest, RepeatingWorkerRunsUntilSuspended)
{
    std::atomic<int> passes{0};
    WorkerThread worker(WorkerThread::Mode::RepeatUntilSuspended);
    worker.setPass([&](WorkerThread &self) {
        ++passes;
        self.sleepFor(1);
    });
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return passes >= 3; }));
    EXPECT_FALSE(worker.isSuspended());
    worker.suspend();
    ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
    const int stopped = passes;
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return passes > stopped; }));
}

TEST_F(WorkerTest, SuspendAndTerminateCutALongWaitShort)
{
    WorkerThread worker(WorkerThread::Mode::RepeatUntilSuspended);
    worker.setPass([](WorkerThread &self) { self.sleepFor(3600 * 1000); });
    worker.resume();
    worker.suspend();
    ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
    worker.resume();
    worker.terminate(); // returns only once the thread has ended
    EXPECT_TRUE(worker.isSuspended());
}

TEST_F(WorkerTest, PassMaySuspendItself)
{
    std::atomic<int> passes{0};
    WorkerThread worker(WorkerThread::Mode::RepeatUntilSuspended);
    worker.setPass([&](WorkerThread &self) {
        ++passes;
        self.suspend();
    });
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
    EXPECT_EQ(passes, 1);
}

TEST_F(WorkerTest, UserInterfaceWorkRunsOnItsThreadInOrder)
{
    QObject context;
    std::vector<int> order;
    std::atomic<bool> wrongThread{false};
    WorkerThread worker;
    worker.setPass([&](WorkerThread &) {
        for (int i = 0; i < 100; ++i)
            monitor::RunOnUiThread(&context, [&, i] {
                if (QThread::currentThread() != context.thread())
                    wrongThread = true;
                order.push_back(i);
            });
    });
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return order.size() == 100; }));
    EXPECT_FALSE(wrongThread);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}

} // namespace
