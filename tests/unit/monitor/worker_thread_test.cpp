// The worker thread: created waiting, a reliable isSuspended, a pass that suspends itself
// held where it asks, the pause after it kept, prompt suspension and termination. Without the toolkit, so it runs under
// the thread checker.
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

constexpr int kHour = 3600 * 1000;

// The workers that run once per resume: their pass suspends itself, then pauses.
WorkerThread::Pass OncePerResume(std::atomic<int> &passes, int pauseMs)
{
    return [&passes, pauseMs](WorkerThread &self) {
        ++passes;
        self.suspend();
        self.sleepFor(pauseMs);
    };
}

TEST(WorkerThread, CreatedWaitingAndOnePassPerResume)
{
    std::atomic<int> passes{0};
    WorkerThread worker;
    worker.setPass(OncePerResume(passes, 1));
    EXPECT_TRUE(worker.isSuspended());
    EXPECT_EQ(passes, 0);
    for (int expected = 1; expected <= 3; ++expected) {
        worker.resume();
        ASSERT_TRUE(WaitFor([&] { return passes == expected && worker.isSuspended(); }));
    }
}

// The worker's own suspend holds it where it asks: the rest of its pass runs only after
// the next resume.
TEST(WorkerThread, OwnSuspendHoldsThePassWhereItAsks)
{
    std::atomic<int> before{0};
    std::atomic<int> after{0};
    WorkerThread worker;
    worker.setPass([&](WorkerThread &self) {
        ++before;
        self.suspend();
        ++after;
        self.suspend();
    });
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return before == 1 && worker.isSuspended(); }));
    EXPECT_EQ(after, 0);
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return after == 1 && worker.isSuspended(); }));
    EXPECT_EQ(before, 1);
}

// The sleep after a pass's own suspend is a pause before the next pass: a resume does not
// start the pass at once, a suspend holds the pause, a terminate ends it.
TEST(WorkerThread, ThePauseAfterTheOwnSuspendHappensAndShutdownCutsIt)
{
    std::atomic<int> passes{0};
    WorkerThread worker;
    worker.setPass(OncePerResume(passes, kHour));
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return passes == 1 && worker.isSuspended(); }));
    worker.resume(); // into the hour's pause
    EXPECT_FALSE(worker.isSuspended());
    worker.suspend();
    ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
    EXPECT_EQ(passes, 1);
    worker.resume();
    worker.terminate(); // returns only once the thread has ended
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(worker.isSuspended());
}

TEST(WorkerThread, NotSuspendedWhileAPassRuns)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    WorkerThread worker;
    worker.setPass([released](WorkerThread &self) {
        released.wait();
        self.suspend();
    });
    worker.resume();
    EXPECT_FALSE(worker.isSuspended());
    worker.resume(); // a resume while running starts nothing more
    release.set_value();
    EXPECT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
}

TEST(WorkerThread, RepeatingWorkerRunsUntilSuspended)
{
    std::atomic<int> passes{0};
    WorkerThread worker;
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

// A suspend from outside holds a long sleep (the thread counts as waiting, its pass does
// not end); a terminate ends the sleep at once.
TEST(WorkerThread, SuspendHoldsALongWaitAndTerminateCutsItShort)
{
    std::atomic<int> passes{0};
    std::atomic<int> slept{0};
    WorkerThread worker;
    worker.setPass([&](WorkerThread &self) {
        ++passes;
        if (self.sleepFor(kHour))
            ++slept;
    });
    worker.resume();
    worker.suspend();
    ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
    worker.resume();
    worker.terminate(); // returns only once the thread has ended
    EXPECT_TRUE(worker.isSuspended());
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(slept, 0);
}

// The hover reset's kind of wait: until a condition holds, looked at on wake(); a suspend
// holds it, a resume lets it go on waiting for the condition.
TEST(WorkerThread, SleepUntilWaitsForItsConditionThroughASuspend)
{
    std::atomic<bool> ready{false};
    std::atomic<int> woke{0};
    WorkerThread worker;
    worker.setPass([&](WorkerThread &self) {
        if (self.sleepUntil([&] { return ready.load(); }))
            ++woke;
        self.suspend();
    });
    worker.resume();
    worker.suspend();
    ASSERT_TRUE(WaitFor([&] { return worker.isSuspended(); }));
    worker.resume();
    EXPECT_EQ(woke, 0);
    ready = true;
    worker.wake();
    ASSERT_TRUE(WaitFor([&] { return woke == 1 && worker.isSuspended(); }));
}

} // namespace
