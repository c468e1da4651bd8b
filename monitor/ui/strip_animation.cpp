/*
 * Cuts a strip into frames and plays them in a label. setStrip loads the frames with their change
 * rectangles, followVisibility starts or stops the timer, and each tick has showFrame request a
 * repaint, which the event filter answers by drawing the current frame. The frames and rectangles
 * share one index, so they must be rebuilt together.
 */
#include "ui/strip_animation.h"

#include <QEvent>
#include <QPainter>

#include "skin_ids.h"
#include "ui/picture_scale.h"
#include "ui/skin.h"

namespace monitor {

std::vector<QRect> ChangedRects(const std::vector<QImage> &frames)
{
    std::vector<QRect> changed(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const QImage &now = frames[i];
        // Adding the size first keeps the unsigned index from wrapping: with 4 frames, frame 0
        // looks at (0 + 4 - 1) % 4 = 3.
        const QImage &before = frames[(i + frames.size() - 1) % frames.size()];
        if (now.size() != before.size()) {
            changed[i] = now.rect();
            continue;
        }
        QRect rect;
        for (int y = 0; y < now.height(); ++y) {
            // Reading a row as QRgb needs 32-bit pixels; setStrip converts to ARGB32 for this.
            const auto *a = reinterpret_cast<const QRgb *>(now.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            for (int x = 0; x < now.width(); ++x)
                if (a[x] != b[x])
                    rect |= QRect(x, y, 1, 1);
        }
        changed[i] = rect;
    }
    return changed;
}

StripAnimation::StripAnimation(QLabel *target)
    : target_(target)
{
    timer_.setInterval(wlan::skin::kAnimationFrameMs);
    // The modulo never sees zero frames, because followVisibility runs the timer only with two or
    // more.
    connect(&timer_, &QTimer::timeout, this, [this] { showFrame((frame_ + 1) % static_cast<int>(frames_.size())); });
    target_->installEventFilter(this);
}

bool StripAnimation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != target_)
        return false;
    // The image's own show and hide, and those of its window, reach it here.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        followVisibility();
    // The current frame is drawn here, so a tick can repaint just what changed.
    if (event->type() == QEvent::Paint && frames_.size() > 1) {
        QPainter(target_).drawPixmap(0, 0, frames_[frame_]);
        // Stops the label from painting its own pixmap, which stays at frame 0. A single frame is
        // left to the label.
        return true;
    }
    return false;
}

void StripAnimation::followVisibility()
{
    // Qt counts a minimized window as visible, hence the separate test.
    if (frames_.size() > 1 && target_->isVisible() && !target_->window()->isMinimized())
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
    const QPixmap strip = SkinPixmap(name);
    const int count = entry ? std::max(1, entry->frames) : 1;
    const QSize frameSize = entry ? QSize(entry->width, entry->height) : LogicalSize(strip);
    const qreal ratio = strip.devicePixelRatio();
    const QSize framePixels = frameSize * ratio;
    frames_.clear();
    std::vector<QImage> images;
    for (int i = 0; i < count && !strip.isNull(); ++i) {
        // copy() works in the strip's own pixels: a 50 wide frame at ratio 2 is cut at 0, 100, 200
        // and so on.
        frames_.push_back(strip.copy(QRect(QPoint(i * framePixels.width(), 0), framePixels)));
        frames_.back().setDevicePixelRatio(ratio);
        images.push_back(frames_.back().toImage().convertToFormat(QImage::Format_ARGB32));
    }
    changedFromPrevious_ = ChangedRects(images);
    // update() takes layout pixels, while the comparison was made in picture pixels.
    for (QRect &changed : changedFromPrevious_)
        changed = LogicalRect(changed, ratio);
    target_->setProperty("skinStrip", QString::fromStdString(name_));
    frame_ = 0;
    // A strip that failed to load leaves the label's old pixmap and size, and the timer stops
    // below.
    if (!frames_.empty()) {
        target_->setPixmap(frames_[0]);
        target_->resize(frameSize);
    }
    followVisibility();
}

void StripAnimation::showFrame(int frame)
{
    if (frames_.empty())
        return;
    frame_ = frame;
    // The rectangle covers only the change from the frame before, so frames must be shown in
    // order; a jump would leave old pixels standing.
    target_->update(changedFromPrevious_[frame]);
}

} // namespace monitor
