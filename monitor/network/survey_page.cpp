#include "network/survey_page.h"

#include <algorithm>

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include "base/pump_delay.h"
#include "base/record_text_qt.h"
#include "emulated_windows.h"
#include "rules/security_kinds.h"
#include "rules/survey_marks.h"
#include "rules/survey_text.h"
#include "ui/monitor_context.h"
#include "ui/skin.h"

namespace monitor {
namespace {

constexpr int kPictureRole = Qt::UserRole;
constexpr int kSecurityRole = Qt::UserRole + 2; // UserRole + 1 keeps the name's bytes (record_text_qt)
constexpr int kSurveyPictureCount = SURVEY_PICTURE_COUNT;
constexpr const char *kDetailLabels[] = {"Survey_Lbl_NetworkType", "Survey_Lbl_Channel", "Survey_Lbl_WEP",
                                         "Survey_Lbl_MAC", "Survey_Lbl_STime"};
// Above them: the selected network's whole name and its signal.
constexpr const char kNameLabel[] = "Survey_Lbl_Name";

// "<b>name</b> · signal", the name elided in its middle to fit the label.
QString NameAndSignal(const QLabel *label, const QString &name, const QString &signal)
{
    QFont bold = label->font();
    bold.setBold(true);
    const QString tail = signal.isEmpty() ? QString() : QString::fromUtf8(" \u00B7 ") + signal;
    const int room = label->width() - label->fontMetrics().horizontalAdvance(tail);
    const QString shown = QFontMetrics(bold).elidedText(name, Qt::ElideMiddle, std::max(room, 0));
    return "<b>" + shown.toHtmlEscaped() + "</b>" + tail.toHtmlEscaped();
}

QIcon SurveyIcon(int picture)
{
    if (picture < 0 || picture >= kSurveyPictureCount)
        return {};
    return QIcon(SkinPixmap("ImgLst_OpratingMode_" + std::to_string(picture)));
}

} // namespace

SurveyPage::SurveyPage(MonitorContext &ctx)
    : attention(ctx.c.Connections_LstV_APs),
      ctx_(ctx)
{
}

void SurveyPage::Install()
{
    FormControls &c = ctx_.c;
    QTreeWidget *list = c.Connections_LstV_APs;
    // The caption and six sub-items; only the first three are seen.
    list->setColumnCount(1 + SURVEY_COLUMN_COUNT);
    for (int column = 3; column <= SURVEY_COLUMN_COUNT; ++column)
        list->setColumnHidden(column, true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setIconSize(QSize(16, 16));
    list->setCursor(Qt::PointingHandCursor);
    // A name too long for its column keeps its start and end; the row's tip has it whole.
    list->setTextElideMode(Qt::ElideMiddle);
    ctx_.window.findChild<QLabel *>(kNameLabel)->setTextFormat(Qt::RichText);
    if (!c.Pal_Search->findChild<QLabel *>("Img_Search"))
        (new QLabel(c.Pal_Search))->setObjectName("Img_Search");

    ctx_.pages.setPageBuilder(kSurveyPage, [this](bool show) { ShowSurveyControls(show); });
    ctx_.pages.setSurveyPageOpened([this] {
        if (RowCount() == 0)
            RefreshSurvey();
        else if (followJoinedNetwork)
            followJoinedNetwork();
    });
    QObject::connect(c.Connections_RefreshBtn, &QPushButton::clicked, &ctx_.window,
                     [this] { Connections_RefreshBtnClick(); });
    QObject::connect(list, &QTreeWidget::currentItemChanged, &ctx_.window, [this] { Connections_LstV_APsChange(); });
    QObject::connect(list, &QTreeWidget::itemClicked, &ctx_.window, [this] { Connections_LstV_APsClick(); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &ctx_.window, [this] { Connections_LstV_APsDblClick(); });
}

void SurveyPage::ShowSurveyControls(bool show)
{
    FormControls &c = ctx_.c;
    std::vector<QWidget *> controls{c.Connections_LstV_APs, c.Connections_ConnectBtn, c.Connections_RefreshBtn,
                                    c.Connections_HiddenBtn, ctx_.window.findChild<QLabel *>(kNameLabel)};
    for (const char *name : kDetailLabels)
        controls.push_back(ctx_.window.findChild<QLabel *>(name));
    if (show)
        for (QWidget *control : controls)
            control->raise();
    if (show != ctx_.window.findChild<QLabel *>(kDetailLabels[0])->isVisible()) {
        for (QWidget *control : controls)
            control->setVisible(show);
        c.Connections_ConnectBtn->setEnabled(!ConnectBlocked());
    }
    ProcessPendingMessages();
}

bool SurveyPage::ConnectBlocked() const
{
    const int winVersion = ctx_.state.winVersion;
    return SurveyConnectBlocked(winVersion, winVersion == 6 && win32::WzcServiceRunning(), ctx_.state.adapterOpen);
}

void SurveyPage::RefreshSurvey()
{
    // A survey started while one runs (from a handler run during the scan wait) would
    // rebuild the table under the running one.
    Adapter &adapter = ctx_.adapter;
    if (!adapter.beginSurvey())
        return;
    MonitorState &state = ctx_.state;
    FormControls &c = ctx_.c;
    if (!state.adapterOpen) {
        adapter.endSurvey();
        return;
    }
    clearRows();
    c.Connections_LstV_APs->repaint();
    ProcessPendingMessages();

    auto *searching = c.Pal_Search->findChild<QLabel *>("Img_Search");
    searching->setPixmap(SkinPixmap("Img_Search"));
    searching->adjustSize();
    searching->move(0, 0);
    c.Pal_Search->resize(searching->size());
    c.Pal_Search->move(c.Connections_LstV_APs->x() + 60, c.Connections_LstV_APs->y() + 38);
    c.Pal_Search->show();
    c.Pal_Search->raise();
    c.Connections_RefreshBtn->setEnabled(false);
    c.Connections_ConnectBtn->setEnabled(false);

    surveyTable = {};
    Get_AP_Info(surveyTable.data(), surveyCount, true);
    c.Pal_Search->hide();
    if (state.closing) {
        adapter.endSurvey();
        ctx_.window.close();
        return;
    }
    Update_APInfo();
    UpdateConnectMarks();
    ctx_.linkState.armConnectCheck();
    c.Connections_RefreshBtn->setEnabled(true);
    c.Connections_ConnectBtn->setEnabled(true);
    ctx_.timers.startConnectCheck();
    adapter.endSurvey();
    c.Pal_Search->hide();
}

void SurveyPage::setAvailable(bool available)
{
    FormControls &c = ctx_.c;
    c.Connections_LstV_APs->setEnabled(available);
    c.Connections_RefreshBtn->setEnabled(available);
    if (!available || c.Connections_LstV_APs->topLevelItemCount() > 0)
        c.Connections_ConnectBtn->setEnabled(available);
}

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
        AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, info, wep, ProcessPendingMessages);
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
    ctx_.c.Connections_LstV_APs->repaint();
    ProcessPendingMessages();
    for (const SurveyRow &row : BuildSurveyRows(surveyTable.data(), surveyCount, timeText, surveySecurity)) {
        ProcessPendingMessages();
        addRow(row);
    }
    ctx_.c.Connections_ConnectBtn->setEnabled(RowCount() > 0 && !ConnectBlocked());
}

void SurveyPage::AddtoConnectionList()
{
    const std::string timeText = CurrentSurveyTimeText();
    WLAN_Info info{};
    WLAN_Wep_Info wep{};
    ctx_.adapter.readStatus(info);
    ctx_.adapter.readWep(wep);
    addRow(MakeLinkRow(info, wep, timeText, ctx_.adapter.linkSecurity()));
}

void SurveyPage::EnsureLinkInSurvey()
{
    if (RowCount() == 0)
        return;
    static const uint8_t noBssid[6] = {};
    WLAN_Info info{};
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!ctx_.state.adapterOpen || ctx_.adapter.surveyRunning())
            return;
        ctx_.adapter.readStatus(info);
        if (!std::equal(info.BSSID, info.BSSID + 6, noBssid))
            break;
        PumpDelay(100);
    }
    std::vector<SurveyRow> rows;
    for (int i = 0; i < RowCount(); ++i)
        rows.push_back(RowAt(i));
    switch (DecideLinkRow(rows, info, ctx_.adapter.surveyRunning())) {
    case LinkRowAction::AddToList:
        AddtoConnectionList();
        break;
    case LinkRowAction::Refresh:
        RefreshSurvey();
        break;
    case LinkRowAction::None:
        break;
    }
}

void SurveyPage::ClearConnectMarks()
{
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        ProcessPendingMessages();
        if (QTreeWidgetItem *item = list->topLevelItem(i))
            setPicture(item, ClearedPicture(PictureAt(i)));
    }
}

void SurveyPage::UpdateConnectMarks()
{
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    const WLAN_Info status = MarkingStatus(ctx_.adapter.status, connectTarget);
    const bool linkReady = status.StationState == WLAN_STATION_STATE_READY;
    // Rows may go while messages are processed, so every step looks its row up again.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        ProcessPendingMessages();
        if (i >= list->topLevelItemCount())
            break;
        const SurveyRow row = RowAt(i);
        if (!IsJoinedRow(row, status)) {
            setPicture(list->topLevelItem(i), PlainPicture(row.picture));
            continue;
        }
        const JoinedMarkStep step = NextJoinedMark(row.picture, linkReady, markWaitCount);
        setPicture(list->topLevelItem(i), step.picture);
        if (step.pauseMs > 0)
            PumpDelay(step.pauseMs);
        if (step.selectRow && i < list->topLevelItemCount() && attention.mayMove() && !attention.choseRow()) {
            list->setCurrentItem(list->topLevelItem(i));
            list->scrollToItem(list->topLevelItem(i));
            list->setFocus();
        }
        if (step.disarmCheck)
            ctx_.linkState.disarmConnectCheck();
    }
}

void SurveyPage::Connections_RefreshBtnClick()
{
    if (ctx_.state.adapterOpen) {
        ctx_.sounds.Play("click.wav");
        RefreshSurvey();
        ctx_.timers.resumeFollowUp();
    } else {
        ctx_.timers.stopStatusTimers();
    }
}

void SurveyPage::Connections_LstV_APsChange()
{
    QTreeWidget *list = ctx_.c.Connections_LstV_APs;
    const int index = list->indexOfTopLevelItem(list->currentItem());
    if (index < 0 || index >= int(surveyDetails_.size()))
        return;
    const auto labels = DetailLabelsOf(surveyDetails_[index].toStdString());
    if (!labels)
        return;
    QLabel *name = ctx_.window.findChild<QLabel *>(kNameLabel);
    const QTreeWidgetItem *item = list->currentItem();
    name->setText(NameAndSignal(name, item->text(0), item->text(1 + SURVEY_COL_SIGNAL)));
    name->setToolTip(item->text(0));
    const std::string *texts[] = {&labels->networkType, &labels->channel, &labels->wep, &labels->mac, &labels->time};
    for (size_t i = 0; i < std::size(kDetailLabels); ++i)
        ctx_.window.findChild<QLabel *>(kDetailLabels[i])->setText(QString::fromStdString(*texts[i]));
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
    ctx_.timers.disarmFollowUp();
    if (connectRequested)
        connectRequested();
    if (followJoinedNetwork)
        followJoinedNetwork();
}

int SurveyPage::RowCount() const { return ctx_.c.Connections_LstV_APs->topLevelItemCount(); }

bool SurveyPage::SelectRowOf(const SurveyRow &row)
{
    for (int i = 0; i < RowCount(); ++i) {
        const SurveyRow candidate = RowAt(i);
        if (candidate.caption == row.caption &&
            candidate.subItems[SURVEY_COL_BSSID] == row.subItems[SURVEY_COL_BSSID]) {
            ctx_.c.Connections_LstV_APs->setCurrentItem(ctx_.c.Connections_LstV_APs->topLevelItem(i));
            return true;
        }
    }
    return false;
}

int SurveyPage::PictureAt(int index) const
{
    const QTreeWidgetItem *item = ctx_.c.Connections_LstV_APs->topLevelItem(index);
    return item ? item->data(0, kPictureRole).toInt() : 0;
}

QString SurveyPage::TipAt(int index) const
{
    return index >= 0 && index < int(surveyTips_.size()) ? surveyTips_[index] : QString();
}

SurveyRow SurveyPage::RowAt(int index) const
{
    SurveyRow row;
    const QTreeWidgetItem *item = ctx_.c.Connections_LstV_APs->topLevelItem(index);
    if (!item)
        return row;
    row.caption = RowNameBytes(item);
    for (int i = 0; i < SURVEY_COLUMN_COUNT; ++i)
        row.subItems[i] = item->text(1 + i).toStdString();
    row.picture = PictureAt(index);
    row.security = uint8_t(item->data(0, kSecurityRole).toUInt());
    row.tooltip = TipAt(index).toStdString();
    if (index < int(surveyDetails_.size()))
        row.detail = surveyDetails_[index].toStdString();
    return row;
}

void SurveyPage::addRow(const SurveyRow &row)
{
    auto *item = new QTreeWidgetItem(ctx_.c.Connections_LstV_APs);
    SetRowName(item, row.caption);
    for (int i = 0; i < SURVEY_COLUMN_COUNT; ++i)
        item->setText(1 + i, QString::fromStdString(row.subItems[i]));
    const QString tip = ShownText(row.tooltip);
    for (int column = 0; column <= SURVEY_COLUMN_COUNT; ++column)
        item->setToolTip(column, tip);
    setPicture(item, row.picture);
    item->setData(0, kSecurityRole, row.security);
    // What the row's pictures and hidden columns tell a person who sees them.
    item->setData(0, Qt::AccessibleDescriptionRole,
                  QString("Band %1, signal %2, %3")
                      .arg(item->text(1), item->text(2), QString::fromStdString(SecurityWord(row.security))));
    // The texts belong to the row's index, whatever an earlier row left there.
    const size_t index = size_t(ctx_.c.Connections_LstV_APs->indexOfTopLevelItem(item));
    surveyTips_.resize(std::max(surveyTips_.size(), index + 1));
    surveyDetails_.resize(surveyTips_.size());
    surveyTips_[index] = tip;
    surveyDetails_[index] = ShownText(row.detail);
}

void SurveyPage::setPicture(QTreeWidgetItem *item, int picture)
{
    if (!item || item->data(0, kPictureRole) == picture)
        return;
    item->setData(0, kPictureRole, picture);
    item->setIcon(0, SurveyIcon(picture));
}

void SurveyPage::clearRows()
{
    ctx_.c.Connections_LstV_APs->clear();
    attention.forgetChoice();
    surveyTips_.clear();
    surveyDetails_.clear();
}

} // namespace monitor
