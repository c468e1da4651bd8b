// The tab clicks, one at a time: a click's steps may pause on a timer, so no handler
// runs inside the pause, and a click that comes meanwhile waits its turn (queued, not
// dropped: the page a person clicked last is the one they see).
#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace monitor {

class TabClicks {
public:
    using Done = std::function<void()>;
    // Runs its steps and calls `done` once, when they are over.
    using Click = std::function<void(Done done)>;

    void run(Click click);
    // Runs `step` after `ms` (the monitor's clock) from the event loop.
    void after(int ms, std::function<void()> step);
    // A click is under way (or waiting): its page is not shown yet.
    bool busy() const { return running_; }

private:
    void next();
    void finished();

    std::deque<Click> waiting_;
    bool running_ = false;
    QObject steps_; // pending steps go with the tabs
};

} // namespace monitor
