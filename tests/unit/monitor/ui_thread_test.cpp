// Work handed to the user-interface thread runs there, in posting order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

#include "base/ui_thread.h"
#include "base/worker_thread.h"

namespace {

using monitor::WorkerThread;

bool WaitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
    }
    return true;
}

TEST(RunOnUiThread, WorkFromAWorkerRunsOnTheContextsThreadInOrder)
{
    int argc = 1;
    char name[] = "ui_thread_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QObject context;
    std::vector<int> order;
    std::atomic<bool> wrongThread{false};
    WorkerThread worker;
    worker.setPass([&](WorkerThread &self) {
        for (int i = 0; i < 100; ++i)
            monitor::RunOnUiThread(&context, [&, i] {
                if (QThread::currentThread() != context.thread())
                    wrongThread = true;
                order.push_back(i);
            });
        self.suspend();
    });
    worker.resume();
    ASSERT_TRUE(WaitFor([&] { return order.size() == 100; }));
    EXPECT_FALSE(wrongThread);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}

} // namespace
