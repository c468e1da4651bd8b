#include "base/worker_thread.h"

#include <chrono>

#include "base/time_scale.h"

namespace monitor {

WorkerThread::WorkerThread()
    : thread_([this] { run(); })
{
}

WorkerThread::~WorkerThread() { terminate(); }

void WorkerThread::setPass(Pass pass)
{
    std::lock_guard lock(mutex_);
    pass_ = std::move(pass);
}

void WorkerThread::resume()
{
    std::lock_guard lock(mutex_);
    if (terminated_)
        return;
    // Also withdraws a suspend still pending during a pass, so a repeating worker carries on. A
    // resume during a single pass is not queued.
    suspendRequested_ = false;
    if (!running_) {
        running_ = true;
        wake_.notify_all();
    }
}

void WorkerThread::suspend()
{
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == workerId_) {
        running_ = false;
        suspendRequested_ = false;
        waitForResume(lock);
        return;
    }
    if (running_)
        suspendRequested_ = true;
    wake_.notify_all();
}

bool WorkerThread::isSuspended() const
{
    std::lock_guard lock(mutex_);
    return !running_;
}

void WorkerThread::terminate()
{
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
        wake_.notify_all();
    }
    // A pass may call this itself; a thread cannot join itself, so the join is left to a later
    // call.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool WorkerThread::waitForResume(std::unique_lock<std::mutex> &lock)
{
    wake_.wait(lock, [this] { return running_ || terminated_; });
    return !terminated_;
}

void WorkerThread::takeSuspendRequest()
{
    if (suspendRequested_) {
        running_ = false;
        suspendRequested_ = false;
    }
}

bool WorkerThread::holdIfSuspendAsked(std::unique_lock<std::mutex> &lock)
{
    takeSuspendRequest();
    return waitForResume(lock);
}

bool WorkerThread::sleepFor(int milliseconds)
{
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaledMs(milliseconds));
    for (;;) {
        const bool interrupted = wake_.wait_until(lock, deadline, [this] { return suspendRequested_ || terminated_; });
        if (!interrupted)
            return true;
        if (!holdIfSuspendAsked(lock))
            return false;
    }
}

bool WorkerThread::sleepUntil(const std::function<bool()> &ready)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return suspendRequested_ || terminated_ || ready(); });
        if (!holdIfSuspendAsked(lock))
            return false;
        if (ready())
            return true;
    }
}

void WorkerThread::wake()
{
    // The lock keeps the notification from falling between a sleeper's check of ready() and its
    // wait.
    std::lock_guard lock(mutex_);
    wake_.notify_all();
}

void WorkerThread::run()
{
    std::unique_lock lock(mutex_);
    workerId_ = std::this_thread::get_id();
    while (waitForResume(lock)) {
        Pass pass = pass_;
        lock.unlock();
        if (pass)
            pass(*this);
        lock.lock();
        takeSuspendRequest();
    }
    running_ = false;
}

} // namespace monitor
