// What the desktop offers on the session bus: a StatusNotifier host showing tray icons
// (the toolkit then exports the icon there instead of an X11 tray icon), and the
// notification service. Without a session bus there is neither.
#pragma once

#include <QString>

namespace monitor {

bool StatusNotifierHostPresent();
bool NotificationServicePresent();

struct DesktopNotification {
    QString title;
    QString text;
    int timeoutMs = -1;
};

// With normal urgency (a critical one would stay until dismissed); sent without
// waiting for the service's answer.
void SendDesktopNotification(const DesktopNotification &notification);

} // namespace monitor
