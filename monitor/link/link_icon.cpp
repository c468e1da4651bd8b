#include "link/link_icon.h"

#include <cstring>

#include "base/record_text_qt.h"
#include "link/link_animation.h"
#include "link/link_notifier.h"
#include "link/link_page.h"
#include "rules/join_reason.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "ui/accessibility.h"
#include "ui/monitor_context.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

// What the status picture stands for, with the network it names.
QString LinkStatusText(link::TrayIconState state, const WLAN_Info &status)
{
    const QString network = ShownText(link::NetworkName(status));
    if (state == link::ICON_TX_GOOD)
        return "Connected to " + network;
    if (state == link::ICON_DISABLED)
        return "No wireless adapter";
    if (status.StationState == WLAN_STATION_STATE_AUTHENTICATING && !network.isEmpty())
        return "Authenticating with " + network;
    return "Scanning";
}

} // namespace

LinkIcon::LinkIcon(Parts parts, LinkPage &page, LinkAnimation &animation, LinkNotifier &notifier)
    : parts_(parts),
      page_(page),
      animation_(animation),
      notifier_(notifier)
{
}

void LinkIcon::refreshIcon(int iconState)
{
    MonitorState &state = parts_.state;
    const auto trayState = static_cast<link::TrayIconState>(iconState);
    const int entry = link::TrayIconEntry(trayState, animationIndex_);
    const bool linkPageShown = state.currentPage == kLinkPage && state.summaryView && WindowVisible(parts_.window);
    QString tooltip;
    if (trayState == link::ICON_TX_GOOD) {
        tooltip = linkUpTooltip();
        if (state.lastIconState != link::ICON_TX_GOOD)
            parts_.pages.ShowViewImage(id::CardActive);
        parts_.linkState.linkUp(); // the first time, the Link page handles it (app/wiring.cpp)
    } else if (trayState == link::ICON_SCANNING) {
        parts_.linkState.linkDown();
        const std::string reason = link::JoinReasonText(page_.joinReason());
        tooltip =
            reason.empty() ? QString(link::kScanningTooltip) : ShownText(link::CutTooltip("\n    " + reason + "\n"));
        page_.ShowStatus(0);
        const int view = state.adapterOpen ? id::CardActive : id::CardInactive;
        if (linkPageShown) {
            page_.ShowNoLinkPicture();
            parts_.pages.ShowViewImage(view);
            animation_.ShowIfHidden();
        }
        if (state.lastIconState != link::ICON_SCANNING)
            parts_.pages.ShowViewImage(view);
    } else {
        parts_.linkState.linkDown();
        page_.SetJoinReason(WLAN_JOIN_REASON_NONE);
        tooltip = link::kDisabledTooltip;
        if (linkPageShown) {
            page_.ShowNoLinkPicture();
            parts_.pages.ShowViewImage(id::CardInactive);
            animation_.SelectAnimation(link::kGifMissAP);
        }
        parts_.pages.ShowViewImage(id::CardInactive);
    }
    parts_.tray.setIcon(entry, tooltip);
    page_.ShowJoinReason();
    notifier_.IconStateShown(
        trayState, trayState == link::ICON_TX_GOOD ? ShownText(link::NetworkName(parts_.adapter.status)) : QString());
    notifier_.JoinReasonShown(trayState == link::ICON_SCANNING ? page_.joinReason() : uint32_t{WLAN_JOIN_REASON_NONE});
    state.lastIconState = iconState;
    access::SetStatusText(parts_.statusTitle, LinkStatusText(trayState, parts_.adapter.status));
}

QString LinkIcon::linkUpTooltip()
{
    // Formatted again only when the record it is made of changed: the poll asks every second.
    const WLAN_Info &status = parts_.adapter.status;
    const int winVersion = parts_.state.winVersion;
    if (!linkUpTooltip_.isNull() && tooltipWinVersion_ == winVersion &&
        std::memcmp(&tooltipStatus_, &status, sizeof status) == 0)
        return linkUpTooltip_;
    // The speed the status read just took: asking the driver again gives the same.
    linkUpTooltip_ = ShownText(link::LinkUpTooltip(status, link::LinkSpeedOfRecord(status), winVersion));
    tooltipStatus_ = status;
    tooltipWinVersion_ = winVersion;
    return linkUpTooltip_;
}

void LinkIcon::TrayAdd()
{
    parts_.tray.TrayAdd();
    animationIndex_ = 1;
    parts_.linkState.statusRead(false);
}

void LinkIcon::TrayDelete()
{
    parts_.tray.TrayDelete();
    parts_.linkState.statusRead(false);
}

} // namespace monitor
