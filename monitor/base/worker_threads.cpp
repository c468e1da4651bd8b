#include "base/worker_threads.h"

namespace monitor {

void WorkerThreads::create()
{
    message = std::make_unique<WorkerThread>();
    tcpip = std::make_unique<WorkerThread>();
    animation = std::make_unique<WorkerThread>();
    power = std::make_unique<WorkerThread>();
}

// A call that had to ask returns false without waiting, so the caller has to ask again later.
bool WorkerThreads::suspendThree()
{
    bool allSuspended = true;
    for (WorkerThread *worker : {message.get(), tcpip.get(), animation.get()}) {
        if (worker && !worker->isSuspended()) {
            worker->suspend();
            allSuspended = false;
        }
    }
    return allSuspended;
}

// Each reset joins its thread and so blocks until the current pass ends.
void WorkerThreads::destroy()
{
    message.reset();
    tcpip.reset();
    animation.reset();
    power.reset();
}

} // namespace monitor
