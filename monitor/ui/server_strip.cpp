#include "ui/server_strip.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace monitor {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t *X11Connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const xcb_visualtype_t *FindVisual(const xcb_setup_t *setup, xcb_visualid_t id)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == id)
                    return visual.data;
    return nullptr;
}

// The window's pixels hold a QImage::Format_RGB32 pixel as it is in memory.
bool TakesRgb32(xcb_connection_t *connection, uint32_t window, uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    const auto formats = xcb_setup_pixmap_formats(setup);
    const auto end = formats + xcb_setup_pixmap_formats_length(setup);
    const auto format = std::find_if(formats, end, [depth](const xcb_format_t &f) { return f.depth == depth; });
    if (format == end || format->bits_per_pixel != 32 || format->scanline_pad != 32)
        return false;
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    const xcb_visualtype_t *visual = attributes ? FindVisual(setup, attributes->visual) : nullptr;
    return visual && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

} // namespace

ServerStrip::ServerStrip(const QImage &strip, QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || strip.isNull() || !window->internalWinId())
        return;
    connection_ = connection;
    window_ = static_cast<uint32_t>(window->internalWinId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window_), nullptr), &std::free);
    if (geometry && TakesRgb32(connection, window_, geometry->depth))
        upload(strip, geometry->depth);
    else
        window_ = 0;
}

void ServerStrip::upload(const QImage &strip, uint8_t depth)
{
    const QImage pixels = strip.format() == QImage::Format_RGB32 ? strip : strip.convertToFormat(QImage::Format_RGB32);
    pixmap_ = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, depth, pixmap_, window_, static_cast<uint16_t>(pixels.width()),
                      static_cast<uint16_t>(pixels.height()));
    gc_ = xcb_generate_id(connection_);
    // No exposure notices for the copies: the strip is never covered.
    const uint32_t noExposures = 0;
    xcb_create_gc(connection_, gc_, pixmap_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // In bands of rows that each fit one request.
    const auto bytesPerLine = static_cast<uint32_t>(pixels.bytesPerLine());
    const uint32_t requestBytes = std::min<uint32_t>(xcb_get_maximum_request_length(connection_) * 4, 1U << 20);
    const int rows = std::max<int>(1, static_cast<int>((requestBytes - 64) / bytesPerLine));
    for (int y = 0; y < pixels.height(); y += rows) {
        const int band = std::min(rows, pixels.height() - y);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, static_cast<uint16_t>(pixels.width()),
                      static_cast<uint16_t>(band), 0, static_cast<int16_t>(y), 0, depth, band * bytesPerLine,
                      pixels.constScanLine(y));
    }
    xcb_flush(connection_);
}

ServerStrip::~ServerStrip()
{
    // After the toolkit let go of the display there is nothing left to free.
    if (!pixmap_ || X11Connection() != connection_)
        return;
    xcb_free_gc(connection_, gc_);
    xcb_free_pixmap(connection_, pixmap_);
    xcb_flush(connection_);
}

bool ServerStrip::drawsInto(const QWidget *window) const { return window_ != 0 && window->internalWinId() == window_; }

void ServerStrip::copy(const QRect &source, QPoint at) const
{
    xcb_copy_area(connection_, pixmap_, window_, gc_, static_cast<int16_t>(source.x()),
                  static_cast<int16_t>(source.y()), static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()),
                  static_cast<uint16_t>(source.width()), static_cast<uint16_t>(source.height()));
    xcb_flush(connection_);
}

} // namespace monitor
