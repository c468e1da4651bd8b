#include "ui/strip_animation.h"

#include <QEvent>
#include <QPainter>
#include <QWindow>

#include "skin_changes.h"
#include "skin_ids.h"
#include "ui/picture_scale.h"
#include "ui/skin.h"
#include "ui/stacking.h"

namespace monitor {
namespace {

// What changes per frame; every frame whole when the generator has no record of the strip.
std::vector<QRect> FrameChanges(std::string_view name, int frames, QSize frameSize)
{
    for (const wlan::skin::StripChange &strip : wlan::skin::kStripChanges)
        if (strip.name == name && frames == wlan::skin::kAnimationFrames) {
            std::vector<QRect> rects;
            for (const wlan::skin::FrameChange &change : strip.frames)
                rects.emplace_back(change.x, change.y, change.width, change.height);
            return rects;
        }
    return std::vector<QRect>(static_cast<size_t>(frames), QRect(QPoint(), frameSize));
}

} // namespace

StripAnimation::StripAnimation(QLabel *target)
    : target_(target)
{
    timer_.setInterval(wlan::skin::kAnimationFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] { showFrame((frame_ + 1) % frames_); });
    target_->installEventFilter(this);
    // Its panel's moves too: the toolkit may move the picture it keeps, an older frame.
    if (QWidget *panel = target_->parentWidget())
        panel->installEventFilter(this);
    target_->setAttribute(Qt::WA_OpaquePaintEvent);
}

bool StripAnimation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_) {
        // Covered wholly, minimised or uncovered again.
        if (event->type() == QEvent::Expose) {
            covered_ = !watchedWindow_->isExposed();
            followVisibility();
            // What the toolkit keeps of the image is older than the screen when the server drew it.
            target_->update();
        }
        return false;
    }
    if (event->type() == QEvent::Move)
        target_->update();
    if (watched != target_)
        return false;
    // The image's own show and hide, and those of its window, reach it here.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        followVisibility();
    if (event->type() == QEvent::Paint && frames_ > 0) {
        paint();
        return true;
    }
    return false;
}

// The window the frame is in: its minimising and covering pause the animation.
void StripAnimation::watchWindow(QWindow *window)
{
    if (window == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window;
    serverStrip_.reset();
    covered_ = false;
    cover_.reset();
    if (!window)
        return;
    window->installEventFilter(this);
    cover_ = std::make_unique<WindowCover>(target_->window(), [this](bool covered) {
        covered_ = covered;
        followVisibility();
    });
}

bool StripAnimation::onScreen() const { return target_->isVisible() && !target_->window()->isMinimized() && !covered_; }

void StripAnimation::followVisibility()
{
    if (target_->isVisible() && !name_.empty()) {
        if (strip_.isNull())
            strip_ = SkinPixmap(name_);
        watchWindow(target_->window()->windowHandle());
        if (!serverStrip_ && !strip_.isNull() && target_->window()->internalWinId() &&
            strip_.devicePixelRatio() == target_->devicePixelRatioF())
            serverStrip_ = std::make_unique<ServerStrip>(strip_.toImage(), target_->window());
    } else {
        strip_ = QPixmap();
        serverStrip_.reset();
    }
    if (frames_ > 1 && !strip_.isNull() && onScreen())
        timer_.start();
    else
        timer_.stop();
}

void StripAnimation::paint()
{
    QPainter painter(target_);
    if (strip_.isNull()) {
        painter.fillRect(target_->rect(), Qt::white);
        return;
    }
    const qreal ratio = strip_.devicePixelRatio();
    const QSize pixels = frameSize_ * ratio;
    painter.drawPixmap(QRect(QPoint(), frameSize_), strip_, QRect(QPoint(frame_ * pixels.width(), 0), pixels));
}

void StripAnimation::setStrip(std::string_view name)
{
    if (name == name_)
        return;
    const wlan::skin::Entry *entry = wlan::skin::findEntry(name);
    name_ = std::string(name);
    strip_ = QPixmap();
    frames_ = entry ? std::max(1, entry->frames) : 1;
    frameSize_ = entry ? QSize(entry->width, entry->height) : SkinPictureSize(name);
    changedFromPrevious_ = FrameChanges(name, frames_, frameSize_);
    target_->setProperty("skinStrip", QString::fromStdString(name_));
    serverStrip_.reset();
    frame_ = 0;
    target_->resize(frameSize_);
    followVisibility();
    target_->update();
}

void StripAnimation::showFrame(int frame)
{
    frame_ = frame;
    const QRect &part = changedFromPrevious_[frame];
    if (!part.isEmpty() && !copyOnServer(part))
        target_->update(part);
}

bool StripAnimation::copyOnServer(const QRect &part)
{
    if (!serverStrip_ || serverStrip_->isNull() || !serverStrip_->drawsInto(target_->window()) ||
        !ShowsWhole(target_, part))
        return false;
    const int ratio = static_cast<int>(strip_.devicePixelRatio());
    const QPoint inStrip(frame_ * frameSize_.width() + part.x(), part.y());
    serverStrip_->copy(QRect(inStrip * ratio, part.size() * ratio),
                       target_->mapTo(target_->window(), part.topLeft()) * ratio);
    return true;
}

} // namespace monitor
