#include "ui/tray.h"

#include "skin_ids.h"
#include "ui/desktop_bus.h"
#include "ui/skin.h"

namespace monitor {
namespace {

constexpr int kMaxTooltip = 127;
constexpr int kMessageMs = 8000; // a hint: the desktop's notification service may keep its own time

} // namespace

Tray::Tray()
{
    Restore = menu_.addAction("Open WLAN Moniter");
    Restore->setObjectName("Restore");
    menu_.addSeparator()->setObjectName("N1");
    Exit = menu_.addAction("Exit");
    Exit->setObjectName("Exit");
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A single click opens the window as a double click does (the second click of a
        // double click finds it open already); a StatusNotifier host sends a click as Activate.
        if ((reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) && Restore->isEnabled())
            emit restoreRequested();
    });
}

void Tray::LoadIcons()
{
    images_.clear();
    shownImage_ = {};
    for (std::string_view name : wlan::skin::kTrayImageList)
        images_.emplace_back(SkinPixmap(name));
}

void Tray::setIcon(int entry, const QString &tooltip)
{
    // The poll sets the icon every second; the desktop is told only of a change (the
    // link-up entries 3..8 all show the same picture).
    if (entry >= 0 && entry < static_cast<int>(images_.size()) && wlan::skin::kTrayImageList[entry] != shownImage_) {
        icon_.setIcon(images_[entry]);
        shownImage_ = wlan::skin::kTrayImageList[entry];
    }
    const QString text = tooltip.left(kMaxTooltip);
    if (text != tooltip_) {
        tooltip_ = text;
        icon_.setToolTip(tooltip_);
    }
}

void Tray::showMessage(const QString &title, const QString &text, Kind kind)
{
    if (NotificationServicePresent()) {
        SendDesktopNotification({title, text, kMessageMs});
        return;
    }
    icon_.showMessage(title, text, kind == Kind::Warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information,
                      kMessageMs);
}

void Tray::TrayAdd()
{
    setIcon(1, "\n    Start here\n");
    if (Available())
        icon_.show();
    added_ = true;
}

void Tray::TrayDelete()
{
    icon_.hide();
    added_ = false;
}

} // namespace monitor
