#include "ui/window_cover.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace monitor {

WindowCover::WindowCover(QWidget *window, std::function<void(bool)> changed)
    : window_(window),
      changed_(std::move(changed))
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    watched_ = static_cast<unsigned>(window_->winId());
    // Added to the events the toolkit already asks for, which stay as they are.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, watched_), nullptr),
        &std::free);
    if (!attributes) {
        watched_ = 0;
        return;
    }
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(connection, watched_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    qApp->installNativeEventFilter(this);
}

WindowCover::~WindowCover()
{
    if (watched_ && qApp)
        qApp->removeNativeEventFilter(this);
}

bool WindowCover::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto *notice = static_cast<const xcb_visibility_notify_event_t *>(message);
    if (notice->window == watched_)
        changed_(notice->state == XCB_VISIBILITY_FULLY_OBSCURED);
    return false;
}

} // namespace monitor
