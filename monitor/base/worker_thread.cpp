#include "base/worker_thread.h"

#include <chrono>

#include "base/time_scale.h"

namespace monitor {

WorkerThread::WorkerThread(Mode mode)
    : mode_(mode),
      thread_([this] { run(); })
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
    suspendRequested_ = false;
    if (!running_) {
        running_ = true;
        wake_.notify_all();
    }
}

void WorkerThread::suspend()
{
    std::lock_guard lock(mutex_);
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
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool WorkerThread::sleepFor(int milliseconds)
{
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ScaledMs(milliseconds)),
                           [this] { return suspendRequested_ || terminated_; });
}

bool WorkerThread::sleepUntil(const std::function<bool()> &ready)
{
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return suspendRequested_ || terminated_ || ready(); });
    return !suspendRequested_ && !terminated_;
}

void WorkerThread::wake()
{
    std::lock_guard lock(mutex_);
    wake_.notify_all();
}

void WorkerThread::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return running_ || terminated_; });
        if (terminated_)
            break;
        Pass pass = pass_;
        lock.unlock();
        if (pass)
            pass(*this);
        lock.lock();
        if (mode_ == Mode::OnePassPerResume || suspendRequested_ || terminated_) {
            running_ = false;
            suspendRequested_ = false;
        }
    }
    running_ = false;
}

} // namespace monitor
