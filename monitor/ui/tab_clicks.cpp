#include "ui/tab_clicks.h"

#include <QTimer>

#include "base/time_scale.h"

namespace monitor {

void TabClicks::run(Click click)
{
    waiting_.push_back(std::move(click));
    if (!running_)
        next();
}

void TabClicks::after(int ms, std::function<void()> step)
{
    QTimer::singleShot(ScaledMs(ms), &steps_, std::move(step));
}

void TabClicks::next()
{
    if (waiting_.empty()) {
        running_ = false;
        return;
    }
    running_ = true;
    Click click = std::move(waiting_.front());
    waiting_.pop_front();
    click([this] { finished(); });
}

void TabClicks::finished()
{
    if (waiting_.empty()) {
        running_ = false;
        return;
    }
    // The next click on its own turn of the event loop, not inside this one's handler.
    QTimer::singleShot(0, &steps_, [this] { next(); });
}

} // namespace monitor
