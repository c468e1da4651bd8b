// The main form's timers: enabled and interval are separate settings, and a timer
// fires only while it is enabled with an interval above 0 (a plain QTimer with
// interval 0 would fire on every pass of the event loop). The interval is the monitor's;
// the timer runs it on the scaled clock.
#pragma once

#include <QTimer>

#include "base/time_scale.h"

namespace monitor {

class FormTimer : public QTimer {
public:
    using QTimer::QTimer;

    void start()
    {
        enabled_ = true;
        apply();
    }
    void start(int intervalMs)
    {
        interval_ = intervalMs;
        start();
    }
    void stop()
    {
        enabled_ = false;
        QTimer::stop();
    }
    void setInterval(int intervalMs)
    {
        interval_ = intervalMs;
        apply();
    }
    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }

private:
    void apply()
    {
        if (enabled_ && interval_ > 0) {
            const int ms = ScaledMs(interval_);
            // Whole-second timers wake on whole seconds: the poll and the follow-up share a wakeup.
            setTimerType(ms % 1000 == 0 ? Qt::VeryCoarseTimer : Qt::CoarseTimer);
            QTimer::start(ms);
        } else {
            QTimer::stop();
        }
    }

    bool enabled_ = false;
    int interval_ = 0;
};

} // namespace monitor
