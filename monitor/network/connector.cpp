#include "network/connector.h"

#include <QApplication>
#include <QMessageBox>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>

#include "app/main_form.h"
#include "base/pump_delay.h"
#include "base/timer_intervals.h"
#include "emulated_windows.h"
#include "network/wep_prompt_form.h"
#include "base/record_text_qt.h"
#include "rules/connect_check.h"
#include "rules/connect_record.h"
#include "rules/record_text.h"
#include "rules/survey_text.h"

namespace monitor {
namespace {

constexpr int kNotConnectedImage = 1007;
constexpr int kIconNotConnected = 3;

int FirstSelectedRow(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    int first = -1;
    for (QTreeWidgetItem *item : selected) {
        const int index = list->indexOfTopLevelItem(item);
        if (index >= 0 && (first < 0 || index < first))
            first = index;
    }
    return first;
}


bool AskQuestionBox(const QString &text, const QString &caption)
{
    return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace

Connector::Connector(TMainFrm &form) : askQuestion(AskQuestionBox), form_(form) {}

void Connector::Install()
{
    FormControls &c = form_.c;
    QObject::connect(c.Connections_ConnectBtn, &QPushButton::clicked, &form_,
                     [this] { Connections_ConnectBtnClick(); });
    QObject::connect(c.Profile_ConnectBtn, &QPushButton::clicked, &form_, [this] { Profile_ConnectBtnClick(); });
    QObject::connect(&form_.ConnectCheckTimer, &QTimer::timeout, &form_, [this] { ConnectCheckTimerTimer(); });
    SurveyPage &survey = form_.survey;
    survey.connectRequested = [this] { Connections_ConnectBtnClick(); };
    if (form_.surveyFollow)
        survey.followJoinedNetwork = [this] { form_.surveyFollow->CheckTimerTimer(); };
    if (form_.presence)
        form_.presence->clearSurveyMarks = [&survey] { survey.ClearConnectMarks(); };
    if (form_.profileList) {
        form_.profileList->clearSurveyMarks = [&survey] { survey.ClearConnectMarks(); };
        form_.profileList->connectWithProfile = [this] { ConnectToAP(true); };
        form_.profileList->rebuildSurveyList = [&survey] { survey.Update_APInfo(); };
    }
    wepForm = std::make_unique<TSiteSurveyWEPFrm>(&form_, [this] {
        return std::vector<std::string>{form_.state.exeDir, ""};
    });
    wepPrompt = [this](const std::string &bandLetter, WLAN_Wep_Info &wep) {
        wepForm->SetLevelItems(bandLetter);
        wepForm->exec();
        wep = wepForm->result.wep;
        return wepForm->result.accepted;
    };
}

void Connector::installWorker()
{
    form_.SetTCPIPThread->setPass([this](WorkerThread &self) { tcpIpPass(self); });
}

void Connector::StopFourTimers()
{
    FormTimer *timers[] = {&form_.UpdateTimer, &form_.CheckTimer, &form_.ConnectCheckTimer, &form_.SplashTimer};
    for (FormTimer *timer : timers)
        timer->stop();
    for (;;) {
        bool anyActive = false;
        for (FormTimer *timer : timers)
            anyActive = anyActive || timer->isActive();
        if (!anyActive)
            return;
        PumpDelay(100);
    }
}

void Connector::StopStatusTimers()
{
    for (FormTimer *timer : {&form_.UpdateTimer, &form_.CheckTimer, &form_.ConnectCheckTimer})
        timer->stop();
}

void Connector::Connections_ConnectBtnClick()
{
    FormControls &c = form_.c;
    if ((form_.state.winVersion == 6 && win32::WzcServiceRunning()) || form_.survey.RowCount() == 0)
        return;
    const int row = FirstSelectedRow(c.Connections_LstV_APs);
    bool connect = false;
    if (row < 0) {
        wepPromptAccepted = false;
    } else if (form_.survey.RowAt(row).subItems[SURVEY_COL_PRIVACY] == "1") {
        form_.UpdateTimer.stop();
        form_.tray.Exit->setEnabled(false);
        form_.hide();
        WLAN_Wep_Info wep = wepPromptResult;
        const bool accepted =
            wepPrompt && wepPrompt(form_.survey.RowAt(row).subItems[SURVEY_COL_BAND], wep);
        form_.tray.Restore->setEnabled(true);
        form_.tray.Exit->setEnabled(true);
        form_.show();
        ProcessPendingMessages();
        wepPromptAccepted = accepted;
        wepPromptResult = wep;
        connect = accepted;
    } else {
        wepPromptAccepted = false;
        connect = true;
    }
    if (connect) {
        form_.state.statusImageId = kNotConnectedImage;
        form_.survey.ClearConnectMarks();
        ConnectToAP(false);
    }
    form_.UpdateTimer.start();
}

void Connector::Profile_ConnectBtnClick()
{
    if (!form_.state.adapterOpen) {
        StopStatusTimers();
        return;
    }
    form_.state.statusImageId = kNotConnectedImage;
    form_.survey.ClearConnectMarks();
    ConnectToAP(true);
    form_.ConnectCheckTimer.start(kConnectCheckMs);
}

void Connector::ConnectToAP(bool fromProfile)
{
    if (!form_.state.adapterOpen)
        return;
    FormControls &c = form_.c;
    for (ImageButton *bar : {c.Status_Img_SignalStreng, c.Status_Img_LinkQuality}) {
        bar->resize(0, bar->height());
        bar->hide();
    }
    QTreeWidget *list = fromProfile ? c.Profile_LstV_Profile1 : c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    const int row = FirstSelectedRow(list);
    if (form_.surveyFollow)
        form_.surveyFollow->selectedApIndex = row;
    if (row < 0) {
        form_.UpdateTimer.start();
        form_.CheckTimer.start();
        return;
    }
    WLAN_Profile_Ex record{};
    if (fromProfile)
        connectFromProfile(record, RowNameBytes(list->topLevelItem(row)));
    else
        connectFromSurvey(record, row);
}

void Connector::connectFromProfile(WLAN_Profile_Ex &record, const std::string &profileName)
{
    Adapter &adapter = form_.adapter;
    form_.survey.connectTarget.reset();
    CopyToField(record.Profile.cProfileName, profileName);
    adapter.readProfile(record);
    CopyToField(record.Profile.cProfileSelectedName, profileName);
    adapter.writeDriverSettings(record.Profile);
    form_.pages.Img_LinkClick();
    if (record.SetIP == 1) {
        readMac();
        heldTcpIp.Store(ProfileTcpIpRecord(record, form_.adapter.mac));
    }
    StopFourTimers();
    startTcpIpWorker();
    if (form_.poll)
        form_.poll->RefreshOnNextTick();
    form_.state.connectCheckArmed = true;
}

void Connector::connectFromSurvey(WLAN_Profile_Ex &record, int row)
{
    if (!BuildSurveyConnectRecord(form_.survey.RowAt(row), wepPromptAccepted, wepPromptResult, record))
        return;
    form_.survey.connectTarget = record.Profile.Config;
    form_.UpdateTimer.stop();
    form_.CheckTimer.stop();
    const WLAN_Ip_Address_Info cardIp = form_.linkPage ? form_.linkPage->ipDetail : WLAN_Ip_Address_Info{};
    const ConnectPath path = ChooseConnectPath(cardIp, [this] {
        return askQuestion(QString::fromLatin1(kStaticAddressQuestion), QString::fromLatin1(kStaticAddressCaption));
    });
    if (path == ConnectPath::SwitchToDhcp)
        switchToDhcp(record, cardIp);
    else
        applyDirect(record);
}

void Connector::switchToDhcp(WLAN_Profile_Ex &record, const WLAN_Ip_Address_Info &cardIp)
{
    form_.adapter.writeDriverSettings(record.Profile);
    form_.pages.Img_LinkClick();
    readMac();
    heldTcpIp.Store(DhcpSwitchRecord(cardIp, form_.adapter.mac));
    StopFourTimers();
    startTcpIpWorker();
}

void Connector::applyDirect(WLAN_Profile_Ex &record)
{
    MonitorState &state = form_.state;
    showNotConnected();
    state.linkUpHandled = false;
    if (state.closing || !state.adapterOpen)
        return;
    Adapter &adapter = form_.adapter;
    adapter.setConfig(record.Profile.Config);
    if (state.closing)
        return;
    PrepareWepForDirectApply(record.Profile.Wep);
    if (!state.adapterOpen)
        return;
    adapter.setWepConfig(record.Profile.Wep);
    if (state.closing)
        return;
    adapter.writeDriverSettings(record.Profile);
    form_.pages.Img_LinkClick();
    state.connectCheckArmed = true;
    if (form_.poll) {
        form_.poll->RefreshOnNextTick();
        form_.poll->UpdateTimerTimer();
    }
    form_.CheckTimer.start();
}

void Connector::ConnectCheckTimerTimer()
{
    MonitorState &state = form_.state;
    const auto running = [](const std::unique_ptr<WorkerThread> &worker) { return worker && !worker->isSuspended(); };
    const ConnectCheckGate gate =
        GateConnectCheck(state.currentPage == kSurveyPage, form_.adapter.surveyRunning(), state.adapterOpen,
                         running(form_.ShowGifThread), running(form_.SetTCPIPThread));
    if (gate == ConnectCheckGate::Wait) {
        // Off the Site Survey page it would only wake the process; the tab starts it again.
        if (state.currentPage != kSurveyPage)
            form_.ConnectCheckTimer.stop();
        return;
    }
    if (gate == ConnectCheckGate::StopTimers) {
        StopStatusTimers();
        return;
    }
    form_.UpdateTimer.stop();
    form_.ConnectCheckTimer.stop();
    form_.ConnectCheckTimer.setInterval(0);
    if (!state.adapterOpen || running(form_.SetTCPIPThread) || form_.adapter.surveyRunning())
        return;
    form_.adapter.readStatus(form_.adapter.status);
    const bool ready = form_.adapter.status.StationState == WLAN_STATION_STATE_READY;
    if (ready)
        form_.survey.EnsureLinkInSurvey();
    // Checks without a ready link count towards the cross of the network asked for.
    if (ready || form_.survey.connectTarget) {
        form_.survey.UpdateConnectMarks();
        if (!state.connectCheckArmed) {
            form_.UpdateTimer.start();
            return;
        }
    }
    if (state.adapterOpen)
        form_.ConnectCheckTimer.start(kConnectCheckRetryMs);
    form_.UpdateTimer.start();
}

void Connector::startTcpIpWorker()
{
    form_.state.tcpipPending = true;
    if (form_.SetTCPIPThread)
        form_.SetTCPIPThread->resume();
}

void Connector::tcpIpPass(WorkerThread &self)
{
    // The previous pass left the poll stopped; this resume brings it back first.
    if (passDone_.exchange(true))
        RunOnUiThread(&form_, [this] {
            form_.tray.Exit->setEnabled(true);
            form_.UpdateTimer.start();
            form_.CheckTimer.start();
        });
    const void *nic = form_.presence ? form_.presence->currentNic.data() : nullptr;
    ApplyTcpIp(form_.nic.entry(), form_.state.winVersion, nic, heldTcpIp.Take(), [this] {
        RunOnUiThread(&form_, [this] { showNotConnected(); });
        form_.state.tcpipPending = true;
    });
    self.suspend();
}

void Connector::showNotConnected()
{
    if (!form_.linkIcon)
        return;
    form_.linkIcon->refreshIcon(kIconNotConnected);
    form_.linkPage->ShowStatus(0);
    form_.linkPage->ShowIpInfo(0);
}

void Connector::readMac()
{
    if (form_.state.adapterOpen)
        form_.adapter.readMac();
}

} // namespace monitor
