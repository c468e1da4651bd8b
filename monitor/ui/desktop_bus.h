// The desktop's notification service on the session bus (none without a session bus).
#pragma once

#include <QString>

namespace monitor {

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
