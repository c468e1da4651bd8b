#include "ui/strip_animation.h"

#include "skin_ids.h"
#include "ui/skin.h"

namespace monitor {

StripAnimation::StripAnimation(QLabel *target) : target_(target)
{
    timer_.setInterval(wlan::skin::kAnimationFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] { showFrame((frame_ + 1) % frames_); });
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
}

void StripAnimation::start()
{
    if (frames_ > 1)
        timer_.start();
}

void StripAnimation::stop() { timer_.stop(); }

void StripAnimation::showFrame(int frame)
{
    frame_ = frame;
    if (strip_.isNull())
        return;
    target_->setPixmap(strip_.copy(QRect(QPoint(frame * frameSize_.width(), 0), frameSize_)));
    target_->resize(frameSize_);
}

} // namespace monitor
