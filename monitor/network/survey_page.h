// The Site Survey page: the list of networks in range, its pictures and detail
// labels, and the connection marks that follow the link. The page keeps its controls;
// other subsystems ask it through the operations below.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "network/list_attention.h"
#include "network/survey_details.h"
#include "network/survey_model.h"
#include "rules/survey_marks.h"
#include "rules/survey_rows.h"
#include "rules/survey_table.h"
#include "wlan_security.h"

class QLabel;
class QFrame;
class QPushButton;
class QTreeView;

namespace monitor {

struct MonitorContext;

class SurveyPage {
public:
    explicit SurveyPage(MonitorContext &ctx);

    // Registers the page builder and the list's and Refresh button's events.
    void Install();

    // The steps that pause (the marks' pauses, the wait for the joined network's address)
    // go on from a timer, so no handler runs inside them; `done` runs when they are over.
    using Done = std::function<void()>;

    void ShowSurveyControls(bool show);
    void RefreshSurvey(Done done = {});
    bool Get_AP_Info(WLAN_Survey_Entry *table, int &count, bool rescan);
    void Update_APInfo();
    void AddtoConnectionList();
    void EnsureLinkInSurvey(Done done = {});
    void ClearConnectMarks();
    void UpdateConnectMarks(Done done = {});
    // Connecting from the list is blocked (Windows XP's own service, or no adapter).
    bool ConnectBlocked() const;

    void Connections_RefreshBtnClick();
    void Connections_LstV_APsChange();
    void Connections_LstV_APsClick();
    void Connections_LstV_APsDblClick();

    // With the adapter gone or back: the list, Refresh and Connect disabled or enabled.
    void setAvailable(bool available);
    // While the adapter is open: the list and Refresh enabled, Connect too when there are rows.
    void keepAvailable();
    // Connect enabled or disabled (the follow-up's blocking rule).
    void setConnectEnabled(bool enabled);

    // The row's record (caption, sub-items, picture, texts); an empty row out of range.
    SurveyRow RowAt(int index) const;
    int RowCount() const;
    // The lowest selected row, -1 when none.
    int FirstSelectedRow() const;
    // Selects the row of the same network (name and access point address) as the only
    // selected row; false when the list no longer has it.
    bool SelectRowOf(const SurveyRow &row);
    // Makes the row the current and only selected one.
    void SelectOnly(int index);
    // The index of the top visible row (-1 without rows), and scrolling a row to the top.
    int TopRow() const;
    void ScrollToTop(int index);
    // Gives the list the focus when a person could use it (enabled, shown, window shown).
    void FocusListIfShown();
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

private:
    // One pass of UpdateConnectMarks over the rows from `first`, on the status it began with.
    struct MarkPass {
        WLAN_Info status;
        bool linkReady;
        unsigned generation;
        Done done;
    };
    void markRowsFrom(int first, MarkPass pass);
    void finishJoinedMark(int index, const JoinedMarkStep &step);
    void waitForLinkAddress(int attempt, Done done);
    void addLinkRow(const WLAN_Info &info, Done done);
    void finishSurvey(const Done &done);
    // Runs `step` after `ms` from the event loop (never once the page is gone).
    void after(int ms, Done step);
    void clearRows();
    std::vector<QWidget *> pageControls() const;

    MonitorContext &ctx_;
    QObject steps_;               // the context of pending steps: they go with the page
    unsigned markGeneration_ = 0; // a new pass of the marks supersedes a paused one
    SurveyModel model_;
    QTreeView *list_;
    QPushButton *refreshButton_, *connectButton_, *hiddenButton_;
    QFrame *searchPanel_;
    QLabel *searchPicture_;
    SurveyDetails details_;

public:
    // Whether the person is using the list; what follows the link leaves it alone then.
    ListAttention attention;
};

} // namespace monitor
