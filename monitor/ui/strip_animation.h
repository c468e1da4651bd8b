// An animation of the skin (a strip of frames side by side) played in an image. It
// ticks only while its image is on the screen, so a hidden image or window costs nothing.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <string>
#include <string_view>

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
    QPixmap strip_;
    std::string name_;
    QSize frameSize_;
    int frames_ = 1;
    int frame_ = 0;
};

} // namespace monitor
