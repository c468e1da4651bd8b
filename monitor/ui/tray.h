// The notification-area icon with its menu. Where the desktop has no notification
// area the icon stays logical only and the window is the way in (see HideToTray).
#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "ui/tray_messages.h"

#include <string_view>
#include <vector>

namespace monitor {

class Tray : public QObject, public TrayMessages {
    Q_OBJECT
public:
    static constexpr int kIconCount = 15;

    Tray();

    static bool Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

    // The image list of 15 icons, by icon name.
    void LoadIcons();
    void TrayAdd();
    void TrayDelete();
    void setIcon(int entry, const QString &tooltip);
    // A desktop notification: through the desktop's notification service where there is
    // one, else the icon's balloon (nothing where there is no notification area either).
    void showMessage(const QString &title, const QString &text, Kind kind) override;

    bool added() const { return added_; }
    const QString &tooltip() const { return tooltip_; }

    QAction *Restore;
    QAction *Exit;

signals:
    void restoreRequested(); // a click or double click while Restore is enabled

private:
    QMenu menu_;
    QSystemTrayIcon icon_;
    std::vector<QIcon> images_;
    std::string_view shownImage_; // the name of the picture the icon shows
    QString tooltip_;
    bool added_ = false;
};

} // namespace monitor
