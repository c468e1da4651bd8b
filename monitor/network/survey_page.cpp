#include "network/survey_page.h"

#include <algorithm>

#include <QLabel>
#include <QTimer>
#include <QTreeView>

#include "base/record_text_qt.h"
#include "base/time_scale.h"
#include "emulated_windows.h"
#include "rules/survey_marks.h"
#include "rules/survey_text.h"
#include "ui/list_rows.h"
#include "ui/monitor_context.h"
#include "ui/skin.h"

namespace monitor {
namespace {

void EnableIfDisabled(QWidget *control)
{
    if (!control->isEnabled())
        control->setEnabled(true);
}

} // namespace

SurveyPage::SurveyPage(MonitorContext &ctx)
    : ctx_(ctx),
      list_(ctx.c.Connections_LstV_APs),
      refreshButton_(ctx.c.Connections_RefreshBtn),
      connectButton_(ctx.c.Connections_ConnectBtn),
      hiddenButton_(ctx.c.Connections_HiddenBtn),
      searchPanel_(ctx.c.Pal_Search),
      searchPicture_(new QLabel(ctx.c.Pal_Search)),
      details_(&ctx.window),
      attention(ctx.c.Connections_LstV_APs)
{
    list_->setModel(&model_);
    searchPicture_->setObjectName("Img_Search");
}

void SurveyPage::Install()
{
    // The caption and six sub-items; only the first three are seen.
    for (int column = 3; column <= SURVEY_COLUMN_COUNT; ++column)
        list_->setColumnHidden(column, true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setIconSize(QSize(16, 16));
    list_->setCursor(Qt::PointingHandCursor);
    // A name too long for its column keeps its start and end; the row's tip has it whole.
    list_->setTextElideMode(Qt::ElideMiddle);

    ctx_.pages.setPageBuilder(kSurveyPage, [this](bool show) { ShowSurveyControls(show); });
    ctx_.pages.setSurveyPageOpened([this] {
        if (RowCount() == 0)
            RefreshSurvey();
        else if (followJoinedNetwork)
            followJoinedNetwork();
    });
    QObject::connect(refreshButton_, &QPushButton::clicked, &ctx_.window, [this] { Connections_RefreshBtnClick(); });
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, &ctx_.window,
                     [this] { Connections_LstV_APsChange(); });
    QObject::connect(list_, &QAbstractItemView::clicked, &ctx_.window, [this] { Connections_LstV_APsClick(); });
    QObject::connect(list_, &QAbstractItemView::doubleClicked, &ctx_.window,
                     [this] { Connections_LstV_APsDblClick(); });
}

std::vector<QWidget *> SurveyPage::pageControls() const
{
    std::vector<QWidget *> controls{list_, connectButton_, refreshButton_, hiddenButton_};
    const std::vector<QWidget *> labels = details_.controls();
    controls.insert(controls.end(), labels.begin(), labels.end());
    return controls;
}

void SurveyPage::ShowSurveyControls(bool show)
{
    const std::vector<QWidget *> controls = pageControls();
    if (show)
        for (QWidget *control : controls)
            control->raise();
    if (show != details_.isVisible()) {
        for (QWidget *control : controls)
            control->setVisible(show);
        connectButton_->setEnabled(!ConnectBlocked());
    }
}

bool SurveyPage::ConnectBlocked() const
{
    const int winVersion = ctx_.state.winVersion;
    return SurveyConnectBlocked(winVersion, winVersion == 6 && win32::WzcServiceRunning(), ctx_.state.adapterOpen);
}

void SurveyPage::setAvailable(bool available)
{
    for (QWidget *control : std::initializer_list<QWidget *>{list_, connectButton_, refreshButton_})
        control->setEnabled(available);
}

void SurveyPage::keepAvailable()
{
    // Every poll tick: only a control that is off is switched on.
    for (QWidget *control : std::initializer_list<QWidget *>{refreshButton_, list_})
        EnableIfDisabled(control);
    if (RowCount() > 0)
        EnableIfDisabled(connectButton_);
}

void SurveyPage::setConnectEnabled(bool enabled) { connectButton_->setEnabled(enabled); }

void SurveyPage::RefreshSurvey(Done done)
{
    // A survey started while one runs (from a handler run during the scan wait) would
    // rebuild the table under the running one.
    Adapter &adapter = ctx_.adapter;
    if (!adapter.beginSurvey()) {
        if (done)
            done();
        return;
    }
    MonitorState &state = ctx_.state;
    if (!state.adapterOpen) {
        adapter.endSurvey();
        if (done)
            done();
        return;
    }
    clearRows();
    list_->repaint();

    searchPicture_->setPixmap(SkinPixmap("Img_Search"));
    searchPicture_->adjustSize();
    searchPicture_->move(0, 0);
    searchPanel_->resize(searchPicture_->size());
    searchPanel_->move(list_->x() + 60, list_->y() + 38);
    searchPanel_->show();
    searchPanel_->raise();
    refreshButton_->setEnabled(false);
    connectButton_->setEnabled(false);

    surveyTable = {};
    Get_AP_Info(surveyTable.data(), surveyCount, true);
    searchPanel_->hide();
    if (state.closing) {
        adapter.endSurvey();
        ctx_.window.close();
        if (done)
            done();
        return;
    }
    Update_APInfo();
    UpdateConnectMarks([this, done = std::move(done)] { finishSurvey(done); });
}

void SurveyPage::finishSurvey(const Done &done)
{
    ctx_.linkState.armConnectCheck();
    refreshButton_->setEnabled(true);
    connectButton_->setEnabled(true);
    ctx_.timers.startConnectCheck();
    ctx_.adapter.endSurvey();
    searchPanel_->hide();
    if (done)
        done();
}

void SurveyPage::after(int ms, Done step) { QTimer::singleShot(ScaledMs(ms), &steps_, std::move(step)); }

bool SurveyPage::Get_AP_Info(WLAN_Survey_Entry *table, int &count, bool rescan)
{
    MonitorState &state = ctx_.state;
    if (state.closing || !state.adapterOpen)
        return false;
    Adapter &adapter = ctx_.adapter;
    WLAN_Info info{};
    adapter.readStatus(info);
    if (!state.adapterOpen)
        return false;
    WLAN_Wep_Info wep{};
    adapter.readWep(wep);
    int found = 0;
    if (!state.closing) {
        if (!state.adapterOpen)
            return false;
        found = adapter.survey(table, rescan);
        surveySecurity = adapter.surveySecurity();
    }
    count = std::clamp<int>(found, 0, SURVEY_LIBRARY_MAX);
    if (info.StationState == WLAN_STATION_STATE_READY)
        AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, info, wep);
    SortSurveyEntries(table, count);
    return true;
}

void SurveyPage::Update_APInfo()
{
    if (ctx_.state.closing) {
        ctx_.window.close();
        return;
    }
    const std::string timeText = CurrentSurveyTimeText();
    clearRows();
    for (const SurveyRow &row : BuildSurveyRows(surveyTable.data(), surveyCount, timeText, surveySecurity))
        model_.append(row);
    connectButton_->setEnabled(RowCount() > 0 && !ConnectBlocked());
}

void SurveyPage::AddtoConnectionList()
{
    const std::string timeText = CurrentSurveyTimeText();
    WLAN_Info info{};
    WLAN_Wep_Info wep{};
    ctx_.adapter.readStatus(info);
    ctx_.adapter.readWep(wep);
    model_.append(MakeLinkRow(info, wep, timeText, ctx_.adapter.linkSecurity()));
}

void SurveyPage::EnsureLinkInSurvey(Done done)
{
    if (RowCount() == 0) {
        if (done)
            done();
        return;
    }
    waitForLinkAddress(0, std::move(done));
}

// Up to 20 looks, 100 ms apart, until the status names the joined access point.
void SurveyPage::waitForLinkAddress(int attempt, Done done)
{
    constexpr int kLooks = 20;
    constexpr int kLookPauseMs = 100;
    static const uint8_t noBssid[6] = {};
    if (!ctx_.state.adapterOpen || ctx_.adapter.surveyRunning()) {
        if (done)
            done();
        return;
    }
    WLAN_Info info{};
    ctx_.adapter.readStatus(info);
    if (!std::equal(info.BSSID, info.BSSID + 6, noBssid)) {
        addLinkRow(info, std::move(done));
        return;
    }
    after(kLookPauseMs, [this, attempt, info, done = std::move(done)]() mutable {
        if (attempt + 1 < kLooks)
            waitForLinkAddress(attempt + 1, std::move(done));
        else
            addLinkRow(info, std::move(done));
    });
}

void SurveyPage::addLinkRow(const WLAN_Info &info, Done done)
{
    std::vector<SurveyRow> rows;
    for (int i = 0; i < RowCount(); ++i)
        rows.push_back(RowAt(i));
    switch (DecideLinkRow(rows, info, ctx_.adapter.surveyRunning())) {
    case LinkRowAction::AddToList:
        AddtoConnectionList();
        break;
    case LinkRowAction::Refresh:
        RefreshSurvey(std::move(done));
        return;
    case LinkRowAction::None:
        break;
    }
    if (done)
        done();
}

void SurveyPage::ClearConnectMarks()
{
    for (int i = 0; i < RowCount(); ++i)
        model_.setPicture(i, ClearedPicture(PictureAt(i)));
}

void SurveyPage::UpdateConnectMarks(Done done)
{
    const WLAN_Info status = MarkingStatus(ctx_.adapter.status, connectTarget);
    markRowsFrom(0,
                 MarkPass{status, status.StationState == WLAN_STATION_STATE_READY, ++markGeneration_, std::move(done)});
}

void SurveyPage::markRowsFrom(int first, MarkPass pass)
{
    // A newer pass owns the marks now; rows may also have gone during a pause.
    for (int i = first; pass.generation == markGeneration_ && i < RowCount(); ++i) {
        const SurveyRow &row = model_.row(i);
        if (!IsJoinedRow(row, pass.status)) {
            model_.setPicture(i, PlainPicture(row.picture));
            continue;
        }
        const JoinedMarkStep step = NextJoinedMark(row.picture, pass.linkReady, markWaitCount);
        model_.setPicture(i, step.picture);
        if (step.pauseMs > 0) {
            after(step.pauseMs, [this, i, step, pass = std::move(pass)]() mutable {
                if (pass.generation == markGeneration_)
                    finishJoinedMark(i, step);
                markRowsFrom(i + 1, std::move(pass));
            });
            return;
        }
        finishJoinedMark(i, step);
    }
    if (pass.done)
        pass.done();
}

void SurveyPage::finishJoinedMark(int index, const JoinedMarkStep &step)
{
    if (step.selectRow && index < RowCount() && attention.mayMove() && !attention.choseRow()) {
        SelectOnly(index);
        list_->scrollTo(model_.index(index, 0));
        list_->setFocus();
    }
    if (step.disarmCheck)
        ctx_.linkState.disarmConnectCheck();
}

void SurveyPage::Connections_RefreshBtnClick()
{
    if (ctx_.state.adapterOpen) {
        ctx_.sounds.Play("click.wav");
        RefreshSurvey([this] { ctx_.timers.resumeFollowUp(); });
    } else {
        ctx_.timers.stopStatusTimers();
    }
}

void SurveyPage::Connections_LstV_APsChange()
{
    const int index = list_->currentIndex().row();
    if (index >= 0 && index < RowCount())
        details_.Show(model_.row(index));
}

void SurveyPage::Connections_LstV_APsClick()
{
    // The follow-up of the link must not move the selection away from the clicked row.
    ctx_.timers.holdFollowUp();
}

void SurveyPage::Connections_LstV_APsDblClick()
{
    if (ctx_.state.winVersion == 6 && win32::WzcServiceRunning())
        return;
    ClearConnectMarks();
    // Disarmed before connecting, because the handler reads the selected row and a follow-up could
    // move the selection to the joined network.
    ctx_.timers.disarmFollowUp();
    if (connectRequested)
        connectRequested();
    if (followJoinedNetwork)
        followJoinedNetwork();
}

int SurveyPage::RowCount() const { return model_.rowCount(); }

int SurveyPage::FirstSelectedRow() const { return monitor::FirstSelectedRow(*list_); }

bool SurveyPage::SelectRowOf(const SurveyRow &row)
{
    for (int i = 0; i < RowCount(); ++i) {
        const SurveyRow &candidate = model_.row(i);
        if (candidate.caption == row.caption &&
            candidate.subItems[SURVEY_COL_BSSID] == row.subItems[SURVEY_COL_BSSID]) {
            SelectOnly(i);
            return true;
        }
    }
    return false;
}

void SurveyPage::SelectOnly(int index)
{
    if (index < 0 || index >= RowCount())
        return;
    list_->selectionModel()->setCurrentIndex(model_.index(index, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int SurveyPage::TopRow() const { return list_->indexAt(QPoint(0, 0)).row(); }

void SurveyPage::ScrollToTop(int index)
{
    if (index >= 0 && index < RowCount())
        list_->scrollTo(model_.index(index, 0), QAbstractItemView::PositionAtTop);
}

void SurveyPage::FocusListIfShown()
{
    if (list_->isEnabled() && list_->isVisible() && ctx_.window.isVisible())
        list_->setFocus();
}

int SurveyPage::PictureAt(int index) const { return index >= 0 && index < RowCount() ? model_.row(index).picture : 0; }

QString SurveyPage::TipAt(int index) const
{
    return index >= 0 && index < RowCount() ? ShownText(model_.row(index).tooltip) : QString();
}

SurveyRow SurveyPage::RowAt(int index) const
{
    return index >= 0 && index < RowCount() ? model_.row(index) : SurveyRow{};
}

void SurveyPage::clearRows()
{
    model_.clear();
    attention.forgetChoice();
}

} // namespace monitor
