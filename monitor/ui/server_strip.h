// A strip of frames kept by the X server as a pixmap of the window's own kind, so that
// putting a frame on the screen is one copy inside the server: no paint of the toolkit, no
// flush of its window picture, no pixels sent. It exists only on X and when the window's
// pixels are 32-bit in this machine's byte order; otherwise it is empty and the toolkit
// paints as before.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

struct xcb_connection_t;
class QWidget;

namespace monitor {

class ServerStrip {
public:
    // Sends the strip to the X server for drawing into `window` (a top-level widget).
    ServerStrip(const QImage &strip, QWidget *window);
    ~ServerStrip();
    ServerStrip(const ServerStrip &) = delete;
    ServerStrip &operator=(const ServerStrip &) = delete;

    bool isNull() const { return pixmap_ == 0; }
    // Whether it still draws into the window the widget is in now.
    bool drawsInto(const QWidget *window) const;
    // Copies the strip's pixels `source` to the window's pixels at `at`.
    void copy(const QRect &source, QPoint at) const;

private:
    void upload(const QImage &strip, uint8_t depth);

    xcb_connection_t *connection_ = nullptr;
    uint32_t window_ = 0;
    uint32_t pixmap_ = 0;
    uint32_t gc_ = 0;
};

} // namespace monitor
