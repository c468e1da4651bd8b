// An animation of the skin (a strip of frames side by side) played in an image. It
// ticks only while its image is on the screen and its window is not covered, so a hidden,
// covered or minimised window costs nothing. The strip is decoded once when the image comes
// on the screen and released when it leaves; each frame is drawn from it by its place in
// the strip, and a tick repaints only the part that differs from the frame before (as the
// skin generator worked out). The image paints all of itself, so nothing beneath it repaints.
// On X the strip is also kept by the server, and a tick whose part nothing covers is one
// copy there, past the toolkit's painting.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame_changes.h"
#include "ui/server_strip.h"
#include "ui/window_cover.h"

namespace monitor {

using wlan::skin::ChangedRects;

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
    void watchWindow(QWindow *window);
    void paint();
    bool onScreen() const;
    // Puts the part of the current frame on the screen through the server's strip; false
    // when it cannot (no strip there, or something lies over the part).
    bool copyOnServer(const QRect &part);

    QLabel *target_;
    QPointer<QWindow> watchedWindow_;
    std::unique_ptr<WindowCover> cover_;
    bool covered_ = false; // the window system said the window cannot be seen
    QTimer timer_;
    QPixmap strip_;                            // decoded while the image is on the screen
    std::unique_ptr<ServerStrip> serverStrip_; // the same, kept by the X server
    QSize frameSize_;
    int frames_ = 0;
    std::vector<QRect> changedFromPrevious_; // per frame: what differs from the frame before it
    std::string name_;
    int frame_ = 0;
};

} // namespace monitor
