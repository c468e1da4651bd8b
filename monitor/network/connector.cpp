#include "network/connector.h"

#include <QEvent>

#include <algorithm>
#include <cstring>

#include "base/message_box.h"
#include "base/record_text_qt.h"
#include "emulated_windows.h"
#include "link/link_icon.h"
#include "link/link_page.h"
#include "link/poll_tick.h"
#include "network/survey_follow.h"
#include "network/survey_page.h"
#include "network/wep_prompt_form.h"
#include "profiles/profile_list_page.h"
#include "profiles/wizard_dialogs.h"
#include "rules/connect_check.h"
#include "rules/connect_record.h"
#include "base/message_box.h"
#include "rules/record_text.h"
#include "rules/security_kinds.h"
#include "rules/survey_text.h"
#include "ui/monitor_context.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

constexpr int kNotConnectedImage = id::NoAccessPointTitle;
constexpr int kIconNotConnected = 3;

// Shows `follower` whenever `leader` shows (and `allowed` holds), hides it with it.
class VisibilityFollower : public QObject {
public:
    VisibilityFollower(QWidget *leader, QWidget *follower, std::function<bool()> allowed)
        : QObject(leader),
          follower_(follower),
          allowed_(std::move(allowed))
    {
        leader->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && allowed_()) {
            follower_->show();
            follower_->raise();
        } else if (event->type() == QEvent::Hide) {
            follower_->hide();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *follower_;
    std::function<bool()> allowed_;
};

} // namespace

Connector::Connector(MonitorContext &ctx, SurveyPage &survey, ProfileListPage &profiles, SurveyFollow &follow,
                     PollTick &poll, LinkPage &linkPage, LinkIcon &linkIcon)
    : askQuestion(
          [this](const QString &text, const QString &caption) { return AskYesNo(&ctx_.window, text, caption); }),
      ctx_(ctx),
      survey_(survey),
      profiles_(profiles),
      follow_(follow),
      poll_(poll),
      linkPage_(linkPage),
      linkIcon_(linkIcon)
{
}

void Connector::Install()
{
    FormControls &c = ctx_.c;
    QObject::connect(c.Connections_ConnectBtn, &QPushButton::clicked, &ctx_.window,
                     [this] { Connections_ConnectBtnClick(); });
    QObject::connect(c.Profile_ConnectBtn, &QPushButton::clicked, &ctx_.window, [this] { Profile_ConnectBtnClick(); });
    survey_.connectRequested = [this] { Connections_ConnectBtnClick(); };
    QObject::connect(c.Connections_HiddenBtn, &QPushButton::clicked, &ctx_.window,
                     [this] { Connections_HiddenBtnClick(); });
    QObject::connect(c.Btn_Disconnect, &QPushButton::clicked, &ctx_.window, [this] { Btn_DisconnectClick(); });
    // Disconnect goes with More Info: both belong to a joined network.
    new VisibilityFollower(c.Pal_MoreInfo, c.Pal_Disconnect, [this] { return ctx_.adapter.canDisconnect(); });
    wepForm = std::make_unique<TSiteSurveyWEPFrm>(&ctx_.window, [this] {
        return std::vector<std::string>{ctx_.state.exeDir, ""};
    });
    passPhraseForm = std::make_unique<PassPhrasePrompt>(&ctx_.window);
    passPhrasePrompt = [this](const std::string &name, uint8_t security) {
        return passPhraseForm->Ask(name, security);
    };
    wepPrompt = [this](const std::string &bandLetter, const std::string &networkName, WLAN_Wep_Info &wep) {
        wepForm->SetLevelItems(bandLetter);
        wepForm->SetNetworkName(ShownText(networkName));
        wepForm->exec();
        wep = wepForm->result.wep;
        return wepForm->result.accepted;
    };
}

void Connector::installWorker()
{
    ctx_.workers.tcpip->setPass([this](WorkerThread &self) { tcpIpPass(self); });
}

void Connector::Connections_ConnectBtnClick()
{
    if ((ctx_.state.winVersion == 6 && win32::WzcServiceRunning()) || survey_.RowCount() == 0)
        return;
    const int row = survey_.FirstSelectedRow();
    const SurveyRow chosen = row >= 0 ? survey_.RowAt(row) : SurveyRow{};
    joinPassPhrase = MakePassPhrase(WLAN_SECURITY_OPEN, "");
    wepPromptAccepted = false;
    const bool connect = row >= 0 && askForKey(chosen);
    if (connect) {
        ctx_.state.statusImageId = kNotConnectedImage;
        survey_.ClearConnectMarks();
        // The prompt and the clearing let the connection check run, which selects the joined
        // row; the join is for the network the person chose.
        if (survey_.SelectRowOf(chosen)) {
            survey_.attention.forgetChoice(); // from now on the list follows the join
            ConnectToAP(false);
        }
    }
    ctx_.timers.resumePoll();
}

bool Connector::askForKey(const SurveyRow &chosen)
{
    wepPromptAccepted = false;
    if (const std::string refusal = SecurityRefusalText(chosen.security); !refusal.empty()) {
        ShowMessage(QString::fromStdString(refusal), "Site Survey", MessageIcon::Information);
        return false;
    }
    const bool wep = chosen.security == WLAN_SECURITY_WEP;
    if (!wep && !UsesPassPhrase(chosen.security))
        return true;
    ctx_.timers.stopPoll();
    ctx_.tray.Exit->setEnabled(false);
    ctx_.window.hide();
    bool accepted = false;
    if (wep) {
        WLAN_Wep_Info key = wepPromptResult;
        accepted = wepPrompt && wepPrompt(chosen.subItems[SURVEY_COL_BAND], chosen.caption, key);
        wepPromptAccepted = accepted;
        wepPromptResult = key;
    } else {
        accepted = askPassPhrase(chosen.caption, chosen.security, joinPassPhrase);
    }
    ctx_.tray.Restore->setEnabled(true);
    ctx_.tray.Exit->setEnabled(true);
    ctx_.window.show();
    return accepted;
}

bool Connector::askPassPhrase(const std::string &name, uint8_t security, WLAN_Pass_Phrase &passPhrase)
{
    std::optional<std::string> text = passPhrasePrompt ? passPhrasePrompt(name, security) : std::nullopt;
    if (!text)
        return false;
    passPhrase = MakePassPhrase(security, *text);
    explicit_bzero(text->data(), text->size());
    return true;
}

void Connector::applyPassPhrase(const WLAN_Pass_Phrase &passPhrase, bool toCard)
{
    if (toCard)
        ctx_.adapter.setPassPhrase(passPhrase);
    // The WEP write of the driver settings removed any pass phrase; a WPA join stores its own.
    if (passPhrase.Security != WLAN_SECURITY_OPEN)
        ctx_.adapter.writePassPhrase("", passPhrase);
}

void Connector::Connections_HiddenBtnClick()
{
    if (!ctx_.state.adapterOpen || ctx_.adapter.surveyRunning() || survey_.ConnectBlocked())
        return;
    const std::optional<QString> typed = AskText(kHiddenNetworkCaption, kHiddenNetworkPrompt, WLAN_SSID_MAX);
    if (!typed || typed->isEmpty())
        return;
    const std::string name = RecordBytes(*typed);
    if (name.size() > WLAN_SSID_MAX) {
        ShowMessage(kHiddenNetworkTooLong, "Error", MessageIcon::Warning);
        return;
    }
    ctx_.state.statusImageId = kNotConnectedImage;
    survey_.ClearConnectMarks();
    wepPromptAccepted = false; // an open network: its name is all the person gives
    WLAN_Profile_Ex record{};
    connectFromSurvey(record, HiddenNetworkRow(name));
    ctx_.timers.resumePoll();
}

void Connector::Btn_DisconnectClick()
{
    if (!ctx_.state.adapterOpen || !ctx_.adapter.disconnect())
        return;
    survey_.connectTarget.reset();
    ctx_.linkState.linkDown();
    poll_.UpdateTimerTimer(); // the page and the tray say at once that the link is gone
}

void Connector::Profile_ConnectBtnClick()
{
    if (!ctx_.state.adapterOpen) {
        ctx_.timers.stopStatusTimers();
        return;
    }
    ctx_.state.statusImageId = kNotConnectedImage;
    survey_.ClearConnectMarks();
    ConnectToAP(true);
    ctx_.timers.startConnectCheck();
}

void Connector::ConnectToAP(bool fromProfile)
{
    if (!ctx_.state.adapterOpen)
        return;
    FormControls &c = ctx_.c;
    for (ImageButton *bar : {c.Status_Img_SignalStreng, c.Status_Img_LinkQuality}) {
        bar->resize(0, bar->height());
        bar->hide();
    }
    if ((fromProfile ? profiles_.RowCount() : survey_.RowCount()) == 0)
        return;
    const int row = fromProfile ? profiles_.FirstSelectedRow() : survey_.FirstSelectedRow();
    follow_.selectedApIndex = row;
    if (row < 0) {
        ctx_.timers.resumePoll();
        ctx_.timers.resumeFollowUp();
        return;
    }
    if (fromProfile) {
        // While a survey waits for its scan every adapter call is refused: the profile
        // joins once the survey is over.
        ctx_.adapter.afterSurvey([this, name = profiles_.RowName(row)] {
            if (!ctx_.state.adapterOpen)
                return;
            WLAN_Profile_Ex record{};
            connectFromProfile(record, name);
        });
        return;
    }
    WLAN_Profile_Ex record{};
    connectFromSurvey(record, survey_.RowAt(row));
}

void Connector::connectFromProfile(WLAN_Profile_Ex &record, const std::string &profileName)
{
    Adapter &adapter = ctx_.adapter;
    survey_.connectTarget.reset();
    CopyToField(record.Profile.cProfileName, profileName);
    adapter.readProfile(record);
    CopyToField(record.Profile.cProfileSelectedName, profileName);
    // A WPA profile saved without its pass phrase asks for it now.
    WLAN_Pass_Phrase passPhrase = MakePassPhrase(WLAN_SECURITY_OPEN, "");
    adapter.readPassPhrase(profileName, passPhrase);
    if (UsesPassPhrase(passPhrase.Security) && passPhrase.Length == 0 &&
        !askPassPhrase(SsidText(record.Profile.Config.SSID, record.Profile.Config.SSID_length), passPhrase.Security,
                       passPhrase))
        return;
    adapter.writeDriverSettings(record.Profile);
    applyPassPhrase(passPhrase, false);
    explicit_bzero(&passPhrase, sizeof passPhrase);
    ctx_.pages.Img_LinkClick();
    if (record.SetIP == 1) {
        readMac();
        heldTcpIp.Store(ProfileTcpIpRecord(record, ctx_.adapter.mac));
    }
    ctx_.timers.stopFourTimers();
    startTcpIpWorker();
    poll_.RefreshOnNextTick();
    ctx_.linkState.armConnectCheck();
}

void Connector::connectFromSurvey(WLAN_Profile_Ex &record, const SurveyRow &row)
{
    if (!BuildSurveyConnectRecord(row, wepPromptAccepted, wepPromptResult, record))
        return;
    survey_.connectTarget = record.Profile.Config;
    ctx_.timers.stopPoll();
    ctx_.timers.stopFollowUp();
    const WLAN_Ip_Address_Info cardIp = linkPage_.ipDetail;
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
    ctx_.adapter.writeDriverSettings(record.Profile);
    applyPassPhrase(joinPassPhrase, false);
    ctx_.pages.Img_LinkClick();
    readMac();
    heldTcpIp.Store(DhcpSwitchRecord(cardIp, ctx_.adapter.mac));
    ctx_.timers.stopFourTimers();
    startTcpIpWorker();
}

void Connector::applyDirect(WLAN_Profile_Ex &record)
{
    MonitorState &state = ctx_.state;
    showNotConnected();
    ctx_.linkState.linkDown();
    if (state.closing || !state.adapterOpen)
        return;
    Adapter &adapter = ctx_.adapter;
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
    applyPassPhrase(joinPassPhrase, true);
    ctx_.pages.Img_LinkClick();
    ctx_.linkState.armConnectCheck();
    poll_.RefreshOnNextTick();
    poll_.UpdateTimerTimer();
    ctx_.timers.resumeFollowUp();
}

void Connector::ConnectCheckTimerTimer()
{
    MonitorState &state = ctx_.state;
    const auto running = &WorkerThreads::Running;
    const ConnectCheckGate gate =
        GateConnectCheck(state.currentPage == kSurveyPage, ctx_.adapter.surveyRunning(), state.adapterOpen,
                         running(ctx_.workers.animation), running(ctx_.workers.tcpip));
    if (gate == ConnectCheckGate::Wait) {
        // Off the Site Survey page it would only wake the process; the tab starts it again.
        if (state.currentPage != kSurveyPage)
            ctx_.timers.stopConnectCheck();
        return;
    }
    if (gate == ConnectCheckGate::StopTimers) {
        ctx_.timers.stopStatusTimers();
        return;
    }
    ctx_.timers.disarmConnectCheck();
    if (!state.adapterOpen || running(ctx_.workers.tcpip) || ctx_.adapter.surveyRunning()) {
        ctx_.timers.stopPoll();
        return;
    }
    // No poll tick runs while the check does, but the check does not restart the poll's
    // second either: with the same period it would come first every time and the poll
    // would never tick while the link is not ready.
    ctx_.timers.holdPoll();
    ctx_.adapter.readStatus(ctx_.adapter.status);
    const bool ready = ctx_.adapter.status.StationState == WLAN_STATION_STATE_READY;
    // The survey's steps go on from timers; the check goes on once they are over.
    const auto goOn = [this](bool marked) {
        if ((!marked || ctx_.state.connectCheckArmed) && ctx_.state.adapterOpen)
            ctx_.timers.retryConnectCheck();
        ctx_.timers.releasePoll();
    };
    const auto markRows = [this, ready, goOn] {
        // Checks without a ready link count towards the cross of the network asked for.
        if (ready || survey_.connectTarget)
            survey_.UpdateConnectMarks([goOn] { goOn(true); });
        else
            goOn(false);
    };
    if (ready)
        survey_.EnsureLinkInSurvey(markRows);
    else
        markRows();
}

void Connector::startTcpIpWorker()
{
    ctx_.linkState.tcpipStarted();
    if (ctx_.workers.tcpip)
        ctx_.workers.tcpip->resume();
}

void Connector::tcpIpPass(WorkerThread &self)
{
    // The previous pass left the poll stopped; this resume brings it back first.
    if (passDone_.exchange(true))
        RunOnUiThread(&ctx_.window, [this] {
            ctx_.tray.Exit->setEnabled(true);
            ctx_.timers.resumePoll();
            ctx_.timers.resumeFollowUp();
        });
    const void *nic = ctx_.state.currentNic.data();
    ApplyTcpIp(ctx_.nic.entry(), ctx_.state.winVersion, nic, heldTcpIp.Take(), [this] {
        RunOnUiThread(&ctx_.window, [this] { showNotConnected(); });
        ctx_.linkState.tcpipStarted();
    });
    self.suspend();
    self.sleepFor(kTcpIpPassPauseMs);
}

// Touches the icon and the link page, so it must run on the UI thread; the worker's pass posts it
// there.
void Connector::showNotConnected()
{
    linkIcon_.refreshIcon(kIconNotConnected);
    linkPage_.ShowStatus(0);
    linkPage_.ShowIpInfo(0);
}

void Connector::readMac()
{
    if (ctx_.state.adapterOpen)
        ctx_.adapter.readMac();
}

} // namespace monitor
