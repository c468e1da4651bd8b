// A worker thread that is created waiting ("suspended"), runs its pass when resumed
// and waits again. A looping worker repeats its pass until it is suspended.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace monitor {

class WorkerThread {
public:
    using Pass = std::function<void(WorkerThread &)>;
    enum class Mode { OnePassPerResume, RepeatUntilSuspended };

    explicit WorkerThread(Mode mode = Mode::OnePassPerResume);
    ~WorkerThread(); // terminates and joins
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // The work of one pass; set before the first resume.
    void setPass(Pass pass);

    // Starts a pass when the thread waits; does nothing while a pass runs.
    void resume();
    // Asks the thread to wait after its current pass (may be called by the pass itself).
    void suspend();
    // True while the thread waits between passes: no pass is running or about to run.
    bool isSuspended() const;
    // Ends the thread after its current pass and joins it.
    void terminate();

    // Sleep inside a pass that ends early when a suspend or terminate is asked for;
    // false when the pass should stop.
    bool sleepFor(int milliseconds);
    // Sleep inside a pass until `ready` holds, looked at again on every wake(); false
    // when a suspend or terminate ends it first.
    bool sleepUntil(const std::function<bool()> &ready);
    // Makes a pass sleeping in sleepUntil look at its condition again.
    void wake();

private:
    void run();

    const Mode mode_;
    Pass pass_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool suspendRequested_ = false;
    bool terminated_ = false;
    std::thread thread_;
};

} // namespace monitor
