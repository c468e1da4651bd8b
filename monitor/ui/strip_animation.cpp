#include "ui/strip_animation.h"

#include <QEvent>

#include "skin_ids.h"
#include "ui/skin.h"

namespace monitor {

StripAnimation::StripAnimation(QLabel *target) : target_(target)
{
    timer_.setInterval(wlan::skin::kAnimationFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] { showFrame((frame_ + 1) % frames_); });
    target_->installEventFilter(this);
}

bool StripAnimation::eventFilter(QObject *watched, QEvent *event)
{
    // The image's own show and hide, and those of its window, reach it here.
    if (watched == target_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        followVisibility();
    return false;
}

void StripAnimation::followVisibility()
{
    if (frames_ > 1 && target_->isVisible() && !target_->window()->isMinimized())
        timer_.start();
    else
        timer_.stop();
}

void StripAnimation::setStrip(std::string_view name)
{
    if (name == name_)
        return;
    const wlan::skin::Entry *entry = wlan::skin::findEntry(name);
    name_ = std::string(name);
    strip_ = SkinPixmap(name);
    frames_ = entry ? std::max(1, entry->frames) : 1;
    frameSize_ = entry ? QSize(entry->width, entry->height) : strip_.size();
    target_->setProperty("skinStrip", QString::fromStdString(name_));
    showFrame(0);
    followVisibility();
}

void StripAnimation::showFrame(int frame)
{
    frame_ = frame;
    if (strip_.isNull())
        return;
    target_->setPixmap(strip_.copy(QRect(QPoint(frame * frameSize_.width(), 0), frameSize_)));
    target_->resize(frameSize_);
}

} // namespace monitor
