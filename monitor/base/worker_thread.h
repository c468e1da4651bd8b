// A worker thread that is created waiting ("suspended") and, once resumed, runs its pass
// again and again until it is suspended. A suspend from another thread takes hold at the
// worker's next sleep or at the end of its pass; the worker's own suspend holds it where
// it asks, and a resume lets it carry on from there. So a pass that ends with its own
// suspend and a sleep runs once per resume, the later runs after that sleep.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace monitor {

class WorkerThread {
public:
    using Pass = std::function<void(WorkerThread &)>;

    WorkerThread();
    ~WorkerThread(); // terminates and joins
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // The work of one pass; set before the first resume.
    void setPass(Pass pass);

    // Lets a waiting thread run (or carry on where it was held); does nothing while it runs
    // but take back a suspend asked for from outside and not yet taken hold.
    void resume();
    // From another thread: the worker waits from its next sleep or the end of its pass on.
    // From the worker itself: it waits here until the next resume or terminate.
    void suspend();
    // True while the thread waits: between passes or held inside one.
    bool isSuspended() const;
    // Ends the thread: its sleeps and waits return at once; joins it.
    void terminate();

    // Sleep inside a pass. A suspend meanwhile holds the worker here, its clock running on;
    // false once the thread is terminated.
    bool sleepFor(int milliseconds);
    // Sleep inside a pass until `ready` holds, looked at again on every wake(); a suspend
    // holds it as in sleepFor. False once the thread is terminated.
    bool sleepUntil(const std::function<bool()> &ready);
    // Makes a pass sleeping in sleepUntil look at its condition again.
    void wake();

private:
    void run();
    // Waits as suspended until a resume or terminate; false on terminate. Takes the lock held.
    bool waitForResume(std::unique_lock<std::mutex> &lock);
    // A suspend asked for from outside makes the thread count as waiting.
    void takeSuspendRequest();
    // Takes hold of a suspend asked for from outside, if any; false on terminate.
    bool holdIfSuspendAsked(std::unique_lock<std::mutex> &lock);

    Pass pass_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool suspendRequested_ = false;
    bool terminated_ = false;
    std::thread::id workerId_;
    std::thread thread_;
};

} // namespace monitor
