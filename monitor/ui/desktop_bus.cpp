#include "ui/desktop_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace monitor {
namespace {

constexpr char kNotificationService[] = "org.freedesktop.Notifications";
// The installed icon and desktop entry share the program's name.
constexpr char kProgramIcon[] = "qrx72db";
constexpr char kProgramName[] = "Wireless LAN Monitor";

bool ServiceRegistered(const QString &name)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(name).value();
}

} // namespace

bool NotificationServicePresent()
{
    if (ServiceRegistered(kNotificationService))
        return true;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->activatableServiceNames().value().contains(kNotificationService);
}

void SendDesktopNotification(const DesktopNotification &notification)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kNotificationService, "/org/freedesktop/Notifications",
                                                       kNotificationService, "Notify");
    const QVariantMap hints{{"desktop-entry", QString(kProgramIcon)}, {"urgency", QVariant::fromValue<uchar>(1)}};
    call << QString(kProgramName) << 0u << QString(kProgramIcon) << notification.title << notification.text
         << QStringList() << hints << notification.timeoutMs;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

} // namespace monitor
