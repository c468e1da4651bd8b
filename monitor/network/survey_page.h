// The Site Survey page: the list of networks in range, its pictures and detail
// labels, and the connection marks that follow the link.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "network/list_attention.h"
#include "rules/survey_rows.h"
#include "rules/survey_table.h"
#include "wlan_security.h"

class QTreeWidgetItem;

namespace monitor {

struct MonitorContext;

class SurveyPage {
public:
    explicit SurveyPage(MonitorContext &ctx);

    // Registers the page builder and the list's and Refresh button's events.
    void Install();

    void ShowSurveyControls(bool show);
    void RefreshSurvey();
    bool Get_AP_Info(WLAN_Survey_Entry *table, int &count, bool rescan);
    void Update_APInfo();
    void AddtoConnectionList();
    void EnsureLinkInSurvey();
    void ClearConnectMarks();
    void UpdateConnectMarks();
    // Whether there is an adapter to survey with: the list and Refresh follow it, and
    // Connect too once the list has rows (without rows it is left as it is).
    void setAvailable(bool available);
    // Connecting from the list is blocked (Windows XP's own service, or no adapter).
    bool ConnectBlocked() const;

    void Connections_RefreshBtnClick();
    void Connections_LstV_APsChange();
    void Connections_LstV_APsClick();
    void Connections_LstV_APsDblClick();

    // The row as the pure rules see it (caption, sub-items, picture).
    SurveyRow RowAt(int index) const;
    int RowCount() const;
    // Selects the row of the same network (name and access point address); false when the
    // list no longer has it.
    bool SelectRowOf(const SurveyRow &row);
    int PictureAt(int index) const;
    QString TipAt(int index) const;

    // Set by the connecting side and the status poll: the connect action of the list,
    // and the one-off follow-up that selects the joined network's row.
    std::function<void()> connectRequested;
    std::function<void()> followJoinedNetwork;

    std::array<WLAN_Survey_Entry, SURVEY_TABLE_CAPACITY> surveyTable{};
    int surveyCount = 0;
    // What the library told of the access points of the last survey (empty without it).
    std::vector<WLAN_Survey_Security> surveySecurity;
    int markWaitCount = 0;
    // The configuration the last connect from the list asked the card to join; none after
    // a profile connect. The marks fall back on it while the link is not ready.
    std::optional<WLAN_Info> connectTarget;
    // Whether the person is using the list; what follows the link leaves it alone then.
    ListAttention attention;

private:
    void addRow(const SurveyRow &row);
    void setPicture(QTreeWidgetItem *item, int picture);
    void clearRows();

    MonitorContext &ctx_;
    std::vector<QString> surveyTips_;
    std::vector<QString> surveyDetails_;
};

} // namespace monitor
