// An animation of the skin (a strip of frames side by side) played in an image. It
// ticks only while its image is on the screen, so a hidden image or window costs nothing,
// and each tick repaints only the part of the picture that differs from the frame before.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

namespace monitor {

class StripAnimation : public QObject {
public:
    explicit StripAnimation(QLabel *target);

    // Shows the strip's first frame; the image records the name in "skinStrip". A strip
    // already shown keeps running.
    void setStrip(std::string_view name);
    const std::string &strip() const { return name_; }
    bool running() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFrame(int frame);
    void followVisibility();

    QLabel *target_;
    QTimer timer_;
    std::vector<QPixmap> frames_;
    std::vector<QRect> changedFromPrevious_; // per frame: what differs from the frame before it
    std::string name_;
    int frame_ = 0;
};

// Per frame of a cycle, the smallest rectangle holding every pixel that differs from
// the frame before it (the last frame comes before the first).
std::vector<QRect> ChangedRects(const std::vector<QImage> &frames);

} // namespace monitor
