// The main form's timers: enabled and interval are separate settings, and a timer
// fires only while it is enabled with an interval above 0 (a plain QTimer with
// interval 0 would fire on every pass of the event loop).
#pragma once

#include <QTimer>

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
        QTimer::setInterval(intervalMs);
        start();
    }
    void stop()
    {
        enabled_ = false;
        QTimer::stop();
    }
    void setInterval(int intervalMs)
    {
        QTimer::setInterval(intervalMs);
        apply();
    }
    bool enabled() const { return enabled_; }

private:
    void apply()
    {
        if (enabled_ && interval() > 0)
            QTimer::start();
        else
            QTimer::stop();
    }

    bool enabled_ = false;
};

} // namespace monitor
