#include "network/survey_follow.h"

#include "base/record_text_qt.h"
#include "network/list_attention.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "ui/monitor_context.h"

namespace monitor {
namespace {

constexpr int kSurveyVisibleRows = 4;

} // namespace

SurveyFollow::SurveyFollow(MonitorContext &ctx, const ListAttention &attention)
    : ctx_(ctx),
      attention_(attention)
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
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    if (list->isEnabled() && list->isVisible() && ctx_.window.isVisible())
        list->setFocus();
    if (!link::LinkReady(ctx_.adapter.status) || !attention_.mayMove() || attention_.choseRow()) {
        ctx_.timers.startFollowUp();
        return;
    }
    QTreeWidgetItem *selected = list->selectedItems().isEmpty() ? nullptr : list->selectedItems().first();
    if (!selected)
        return;
    const int top = list->indexOfTopLevelItem(list->itemAt(0, 0));
    const int row = list->indexOfTopLevelItem(selected);
    const bool infrastructure = ctx_.adapter.status.OperatingModeID != 0;
    const QString rowText = infrastructure ? selected->text(2) : selected->text(0);
    if ((row < top || row > top + kSurveyVisibleRows) && !rowText.isEmpty())
        list->scrollToItem(selected, QAbstractItemView::PositionAtTop); // rows, not the list's children
    const WLAN_Info &status = ctx_.adapter.status;
    if (infrastructure) {
        const QString address = ShownText(link::MacText(status.BSSID));
        if (rowText != address)
            FocusSurveyItemByBssid(address);
    } else {
        const QString name = ShownText(link::NetworkName(status));
        if (rowText != name)
            FocusSurveyItemBySsid(QString(), name);
    }
    ctx_.timers.startFollowUp();
}

void SurveyFollow::FocusSurveyItemByBssid(const QString &address)
{
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0 || address.isEmpty())
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->text(2) != address)
            continue;
        if (ctx_.window.isVisible()) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
        selectedApIndex = row;
        selectedBssid.clear();
        selectedSsid = item->text(0);
        return;
    }
}

void SurveyFollow::FocusSurveyItemBySsid(const QString &address, const QString &name)
{
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    selectedApIndex = -1;
    if (!address.isEmpty())
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->text(0) != name)
            continue;
        list->setCurrentItem(item); // the only selected row, as the Connect button reads it
        selectedApIndex = row;
        selectedBssid = address;
        selectedSsid = name;
        return;
    }
}

void SurveyFollow::FollowListScroll()
{
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    const bool blocked = ctx_.state.winVersion == 6 ? ctx_.state.wzcRunning : !ctx_.state.adapterOpen;
    ctx_.c.Connections_ConnectBtn->setEnabled(!blocked);
    const int top = list->indexOfTopLevelItem(list->itemAt(0, 0));
    if (top != surveyTopIndex_) {
        surveyTopIndex_ = top;
        ctx_.timers.startFollowUp(); // wait 5 s after the user scrolled
    }
}

} // namespace monitor
