#include "link/poll_tick.h"

#include "link/link_icon.h"
#include "link/link_page.h"
#include "app/main_form.h"
#include "base/pump_delay.h"
#include "base/timer_intervals.h"
#include "base/wlan_ini.h"
#include "rules/link_state.h"

namespace monitor {

PollTick::PollTick(TMainFrm &form, PollBackoff::Clock clock) : form_(form), backoff_(std::move(clock)) {}

bool PollTick::windowVisible() const { return form_.isVisible() && !form_.isMinimized(); }

void PollTick::UpdateTimerTimer()
{
    MonitorState &state = form_.state;
    FormControls &c = form_.c;
    WLAN_Info &status = form_.adapter.status;
    form_.UpdateTimer.stop();
    if (!state.adapterOpen || !form_.adapter.bound()) {
        form_.CheckTimer.stop();
        form_.ConnectCheckTimer.stop();
        return;
    }
    c.Connections_RefreshBtn->setEnabled(true);
    c.Connections_LstV_APs->setEnabled(true);
    if (c.Connections_LstV_APs->topLevelItemCount() > 0)
        c.Connections_ConnectBtn->setEnabled(true);

    if (animation_.Tick() && state.currentPage == kLinkPage && state.summaryView && windowVisible() &&
        form_.ShowGifThread && form_.ShowGifThread->isSuspended() && form_.SetTCPIPThread->isSuspended() &&
        state.adapterOpen)
        form_.linkAnimation->Restart();

    int iconState = link::ICON_SCANNING;
    bool readOk = false;
    if (state.tcpipPending) {
        animation_.SawTcpipPending();
        form_.linkPage->ShowStatus(0);
    } else if (state.closing || !state.adapterOpen || form_.adapter.surveyRunning()) {
        return;
    } else {
        state.lastInfoOk = form_.adapter.readStatus(status) ? 1 : 0;
        readOk = state.lastInfoOk != 0;
        iconState = link::PollIconState(status, readOk, state.First, state.tcpipPending);
        if (link::LinkReady(status) && state.adapterOpen) {
            form_.tray.Restore->setEnabled(true);
            form_.tray.Exit->setEnabled(true);
        }
        form_.linkPage->ShowStatus(iconState == link::ICON_TX_GOOD ? 1 : 0);
    }
    form_.linkIcon->refreshIcon(iconState);

    if (state.adapterOpen) {
        const bool ready = link::LinkReady(status);
        if (!ready)
            state.connectCheckArmed = true;
        // The check only acts on the Site Survey page, whose tab starts it again.
        if (state.connectCheckArmed && ready && state.currentPage == kSurveyPage)
            form_.ConnectCheckTimer.start(kConnectCheckMs);
        ProcessPendingMessages();
        if (readOk && !backoff_.FullRefreshDue(windowVisible(), ready)) {
            form_.UpdateTimer.start(kStatusPollMs);
            return;
        }
        if (readOk)
            ProcessPendingMessages();
    }

    if (state.lastInfoOk) {
        if (!state.firstPollDone)
            firstPoll();
        else
            RefreshStatus();
        form_.UpdateTimer.start(kStatusPollMs);
    } else {
        form_.linkIcon->refreshIcon(iconState); // the poll stops until the adapter is checked again
    }
    if (followListScroll)
        followListScroll();
}

void PollTick::firstPoll()
{
    MonitorState &state = form_.state;
    state.firstPollDone = true;
    if (form_.MessageThread && form_.MessageThread->isSuspended() && form_.isVisible())
        form_.MessageThread->resume();
    if (profileDefaultSet)
        profileDefaultSet();
    form_.SplashTimer.start(100);
    if (state.lastInfoOk) {
        if (followJoinedNetwork)
            followJoinedNetwork();
        if (state.First == 1) {
            if (defaultSetting)
                defaultSetting();
            WriteFirstRunDone(state.configPath);
        }
        state.First = 0;
        form_.CheckTimer.start(kSurveyFollowUpMs);
    }
    state.connectCheckArmed = true;
}

void PollTick::RefreshStatus()
{
    if (form_.state.summaryView)
        return;
    WLAN_Info &status = form_.adapter.status;
    if (statusCopy_.StationState != status.StationState)
        backoff_.ResetSkips();
    statusCopy_ = status;
    form_.linkPage->ShowStatus(link::RefreshLevel(status));
}

} // namespace monitor
