#include "network/survey_follow.h"

#include "app/main_form.h"
#include "base/timer_intervals.h"
#include "base/record_text_qt.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"

namespace monitor {
namespace {

constexpr int kSurveyVisibleRows = 4;

} // namespace

SurveyFollow::SurveyFollow(TMainFrm &form) : form_(form) {}

void SurveyFollow::CheckTimerTimer()
{
    MonitorState &state = form_.state;
    if (state.currentPage == kLinkPage)
        return;
    if (!state.adapterOpen) {
        form_.UpdateTimer.stop();
        form_.CheckTimer.stop();
        form_.ConnectCheckTimer.stop();
        return;
    }
    if (form_.SetTCPIPThread && !form_.SetTCPIPThread->isSuspended())
        return;
    form_.CheckTimer.stop();
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    if (list->isEnabled() && list->isVisible() && form_.isVisible())
        list->setFocus();
    if (!link::LinkReady(form_.adapter.status)) {
        form_.CheckTimer.start(kSurveyFollowUpMs);
        return;
    }
    QTreeWidgetItem *selected = list->selectedItems().isEmpty() ? nullptr : list->selectedItems().first();
    if (!selected)
        return;
    const int top = list->indexOfTopLevelItem(list->itemAt(0, 0));
    const int row = list->indexOfTopLevelItem(selected);
    const bool infrastructure = form_.adapter.status.OperatingModeID != 0;
    const QString rowText = infrastructure ? selected->text(2) : selected->text(0);
    if ((row < top || row > top + kSurveyVisibleRows) && !rowText.isEmpty())
        list->scrollToItem(selected, QAbstractItemView::PositionAtTop); // rows, not the list's children
    const WLAN_Info &status = form_.adapter.status;
    if (infrastructure) {
        const QString address = ShownText(link::MacText(status.BSSID));
        if (rowText != address)
            FocusSurveyItemByBssid(address);
    } else {
        const QString name = ShownText(link::NetworkName(status));
        if (rowText != name)
            FocusSurveyItemBySsid(QString(), name);
    }
    form_.CheckTimer.start(kSurveyFollowUpMs);
}

void SurveyFollow::FocusSurveyItemByBssid(const QString &address)
{
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0 || address.isEmpty())
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->text(2) != address)
            continue;
        if (form_.isVisible()) {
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
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    selectedApIndex = -1;
    if (!address.isEmpty())
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->text(0) != name)
            continue;
        item->setSelected(true);
        selectedApIndex = row;
        selectedBssid = address;
        selectedSsid = name;
        return;
    }
}

void SurveyFollow::FollowListScroll()
{
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    const bool blocked = form_.state.winVersion == 6 ? form_.wzcRunning : !form_.state.adapterOpen;
    form_.c.Connections_ConnectBtn->setEnabled(!blocked);
    const int top = list->indexOfTopLevelItem(list->itemAt(0, 0));
    if (top != surveyTopIndex_) {
        surveyTopIndex_ = top;
        form_.CheckTimer.stop();
        form_.CheckTimer.start(kSurveyFollowUpMs); // wait 5 s after the user scrolled
    }
}

} // namespace monitor
