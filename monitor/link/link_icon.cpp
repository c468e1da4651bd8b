#include "link/link_icon.h"

#include "link/link_page.h"
#include "app/main_form.h"
#include "base/record_text_qt.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"

namespace monitor {
namespace {

constexpr int kLinkUpView = 1029;
constexpr int kNoAdapterView = 1027;

} // namespace

LinkIcon::LinkIcon(TMainFrm &form) : form_(form) {}

void LinkIcon::refreshIcon(int iconState)
{
    MonitorState &state = form_.state;
    const auto trayState = static_cast<link::TrayIconState>(iconState);
    const int entry = link::TrayIconEntry(trayState, animationIndex_);
    const bool linkPageShown = state.currentPage == kLinkPage && state.summaryView && form_.isVisible() && !form_.isMinimized();
    QString tooltip;
    if (trayState == link::ICON_TX_GOOD) {
        // The speed the status read just took: asking the driver again gives the same.
        tooltip = ShownText(link::LinkUpTooltip(form_.adapter.status, link::LinkSpeedOfRecord(form_.adapter.status),
                                           state.winVersion));
        if (state.lastIconState != link::ICON_TX_GOOD)
            form_.pages.ShowViewImage(kLinkUpView);
        if (!state.linkUpHandled) {
            state.linkUpHandled = true;
            form_.linkPage->OnLinkUp();
        }
    } else if (trayState == link::ICON_SCANNING) {
        state.linkUpHandled = false;
        tooltip = link::kScanningTooltip;
        form_.linkPage->ShowStatus(0);
        const int view = state.adapterOpen ? kLinkUpView : kNoAdapterView;
        if (linkPageShown) {
            form_.linkPage->ShowNoLinkPicture();
            form_.pages.ShowViewImage(view);
            form_.linkAnimation->ShowIfHidden();
        }
        if (state.lastIconState != link::ICON_SCANNING)
            form_.pages.ShowViewImage(view);
    } else {
        state.linkUpHandled = false;
        tooltip = link::kDisabledTooltip;
        if (linkPageShown) {
            form_.linkPage->ShowNoLinkPicture();
            form_.pages.ShowViewImage(kNoAdapterView);
            form_.linkAnimation->SelectAnimation(link::kGifMissAP);
        }
        form_.pages.ShowViewImage(kNoAdapterView);
    }
    form_.tray.setIcon(entry, tooltip);
    form_.notifier->IconStateShown(
        trayState, trayState == link::ICON_TX_GOOD ? ShownText(link::NetworkName(form_.adapter.status)) : QString());
    state.lastIconState = iconState;
}

void LinkIcon::TrayAdd()
{
    form_.tray.TrayAdd();
    animationIndex_ = 1;
    form_.state.lastInfoOk = 0;
}

void LinkIcon::TrayDelete()
{
    form_.tray.TrayDelete();
    form_.state.lastInfoOk = 0;
}

} // namespace monitor
