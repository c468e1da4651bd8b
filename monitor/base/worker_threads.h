// The monitor's four worker threads, created waiting at start-up and freed at shutdown;
// each subsystem gives its own thread its pass.
#pragma once

#include <memory>

#include "base/ui_thread.h"
#include "base/worker_thread.h"

namespace monitor {

struct WorkerThreads {
    // The hover reset repeats while resumed; the other three suspend themselves after each
    // pass, so a resume runs one pass (after the pause of the one before).
    std::unique_ptr<WorkerThread> message;   // the hover reset
    std::unique_ptr<WorkerThread> tcpip;     // applies a profile's TCP/IP settings
    std::unique_ptr<WorkerThread> animation; // the Link page's animation and probe
    std::unique_ptr<WorkerThread> power;     // the check after a resume from standby

    void create();
    // True while the thread runs a pass (false before the threads exist).
    static bool Running(const std::unique_ptr<WorkerThread> &thread) { return thread && !thread->isSuspended(); }
    // The animation may start: it waits, and no TCP/IP settings are being applied.
    bool animationMayStart() const { return animation && animation->isSuspended() && tcpip->isSuspended(); }
    // Asks the hover, TCP/IP and animation threads to wait after their pass; true when
    // all three wait already.
    bool suspendThree();
    void destroy();
};

} // namespace monitor
