// The worker thread: created waiting, one pass per resume, a reliable isSuspended,
// prompt suspension and termination. Without the toolkit, so it runs under the thread checker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "base/worker_thread.h"

namespace {

using monitor::WorkerThread;

bool WaitFor(const std::function<bool()> &done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WorkerThread, CreatedWaitingAndOnePassPerResume)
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

TEST(WorkerThread, NotSuspendedWhileAPassRuns)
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

TEST(WorkerThread, RepeatingWorkerRunsUntilSuspended)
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

TEST(WorkerThread, SuspendAndTerminateCutALongWaitShort)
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

TEST(WorkerThread, PassMaySuspendItself)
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

} // namespace
