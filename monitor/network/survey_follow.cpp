#include "network/survey_follow.h"

#include <QToolTip>

#include "network/survey_page.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "ui/monitor_context.h"

namespace monitor {
namespace {

constexpr int kSurveyVisibleRows = 4;

} // namespace

SurveyFollow::SurveyFollow(MonitorContext &ctx, SurveyPage &page)
    : ctx_(ctx),
      page_(page)
{
}

void SurveyFollow::CheckTimerTimer()
{
    MonitorState &state = ctx_.state;
    if (state.currentPage == kLinkPage)
        return;
    if (!state.adapterOpen) {
        ctx_.timers.stopStatusTimers();
        return;
    }
    if (WorkerThreads::Running(ctx_.workers.tcpip))
        return;
    ctx_.timers.stopFollowUp();
    if (page_.RowCount() == 0)
        return;
    page_.FocusListIfShown();
    if (!link::LinkReady(ctx_.adapter.status) || !page_.attention.mayMove() || page_.attention.choseRow()) {
        ctx_.timers.startFollowUp();
        return;
    }
    const int selected = page_.FirstSelectedRow();
    if (selected < 0)
        return;
    const int top = page_.TopRow();
    const bool infrastructure = ctx_.adapter.status.OperatingModeID != 0;
    const SurveyRow row = page_.RowAt(selected);
    const std::string &rowText = infrastructure ? row.subItems[SURVEY_COL_BSSID] : row.caption;
    if ((selected < top || selected > top + kSurveyVisibleRows) && !rowText.empty())
        page_.ScrollToTop(selected);
    const WLAN_Info &status = ctx_.adapter.status;
    if (infrastructure) {
        const std::string address = link::MacText(status.BSSID);
        if (rowText != address)
            FocusSurveyItemByBssid(address);
    } else {
        const std::string name = link::NetworkName(status);
        if (rowText != name)
            FocusSurveyItemBySsid({}, name);
    }
    ctx_.timers.startFollowUp();
}

void SurveyFollow::FocusSurveyItemByBssid(const std::string &address)
{
    if (page_.RowCount() == 0 || address.empty())
        return;
    for (int index = 0; index < page_.RowCount(); ++index) {
        const SurveyRow row = page_.RowAt(index);
        if (row.subItems[SURVEY_COL_BSSID] != address)
            continue;
        if (ctx_.window.isVisible())
            page_.SelectOnly(index);
        selectedApIndex = index;
        selectedBssid.clear();
        selectedSsid = row.caption;
        return;
    }
}

void SurveyFollow::FocusSurveyItemBySsid(const std::string &address, const std::string &name)
{
    selectedApIndex = -1;
    if (!address.empty())
        return;
    for (int index = 0; index < page_.RowCount(); ++index) {
        if (page_.RowAt(index).caption != name)
            continue;
        page_.SelectOnly(index); // the only selected row, as the Connect button reads it
        selectedApIndex = index;
        selectedBssid = address;
        selectedSsid = name;
        return;
    }
}

void SurveyFollow::FollowListScroll()
{
    if (page_.RowCount() == 0) {
        QToolTip::hideText();
        return;
    }
    const bool blocked = ctx_.state.winVersion == 6 ? ctx_.state.wzcRunning : !ctx_.state.adapterOpen;
    page_.setConnectEnabled(!blocked);
    const int top = page_.TopRow();
    if (top != surveyTopIndex_) {
        surveyTopIndex_ = top;
        ctx_.timers.startFollowUp(); // wait 5 s after the user scrolled
    }
}

} // namespace monitor
