// The notification-area icon and its tooltip: the one place that decides them
// (refreshIcon), with what a change of the link state shows on the Link page, and the
// icon's place in the notification area.
#pragma once

#include <QString>

#include "wlan_records.h"

class QLabel;
class QWidget;

namespace monitor {

class Adapter;
class AdapterLinkState;
class LinkAnimation;
class LinkNotifier;
class LinkPage;
class Pages;
class Tray;
struct MonitorState;

class LinkIcon {
public:
    // What the icon works with besides the Link page's parts.
    struct Parts {
        const QWidget &window; // shown or not
        MonitorState &state;
        AdapterLinkState &linkState;
        Adapter &adapter;
        Pages &pages;
        Tray &tray;
        QLabel *statusTitle; // the summary's status picture, whose text says the state
    };

    LinkIcon(Parts parts, LinkPage &page, LinkAnimation &animation, LinkNotifier &notifier);

    // Shows a state (link::TrayIconState: ready, scanning, disabled).
    void refreshIcon(int iconState);
    // Adds the icon with its start picture and "Start here"; removes it.
    void TrayAdd();
    void TrayDelete();
    // The link-up animation starts again from its first picture.
    void ResetAnimation() { animationIndex_ = 0; }

private:
    QString linkUpTooltip();

    Parts parts_;
    LinkPage &page_;
    LinkAnimation &animation_;
    LinkNotifier &notifier_;
    int animationIndex_ = 0;
    // The last link-up tooltip and what it was made of.
    QString linkUpTooltip_;
    WLAN_Info tooltipStatus_{};
    int tooltipWinVersion_ = 0;
};

} // namespace monitor
