#include "link/poll_tick.h"

#include "base/wlan_ini.h"
#include "link/link_animation.h"
#include "link/link_icon.h"
#include "link/link_page.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "ui/monitor_context.h"

namespace monitor {

PollTick::PollTick(Parts parts, LinkAnimation &animation, LinkPage &page, LinkIcon &icon, PollBackoff::Clock clock)
    : parts_(parts),
      linkAnimation_(animation),
      page_(page),
      icon_(icon),
      backoff_(std::move(clock))
{
}

void PollTick::UpdateTimerTimer()
{
    MonitorState &state = parts_.state;
    WLAN_Info &status = parts_.adapter.status;
    parts_.timers.stopPoll();
    if (!state.adapterOpen || !parts_.adapter.bound()) {
        parts_.timers.stopFollowUp();
        parts_.timers.stopConnectCheck();
        return;
    }
    emit adapterPolled();

    if (animation_.Tick() && state.currentPage == kLinkPage && state.summaryView && WindowVisible(parts_.window) &&
        parts_.workers.animationMayStart() && state.adapterOpen)
        linkAnimation_.Restart();

    int iconState = link::ICON_SCANNING;
    bool readOk = false;
    if (state.tcpipPending) {
        animation_.SawTcpipPending();
        page_.ShowStatus(0);
    } else if (state.closing || !state.adapterOpen) {
        return;
    } else if (parts_.adapter.surveyRunning()) {
        // Skipped, not stopped: whatever page the person goes to during the survey, the
        // poll comes back by itself.
        parts_.timers.startPoll();
        return;
    } else {
        readOk = parts_.adapter.readStatus(status);
        parts_.linkState.statusRead(readOk);
        page_.SetJoinReason(readOk && !link::LinkReady(status) ? parts_.adapter.joinReason()
                                                               : uint32_t{WLAN_JOIN_REASON_NONE});
        iconState = link::PollIconState(status, readOk, state.First, state.tcpipPending);
        if (link::LinkReady(status) && state.adapterOpen) {
            parts_.tray.Restore->setEnabled(true);
            parts_.tray.Exit->setEnabled(true);
        }
        page_.ShowStatus(iconState == link::ICON_TX_GOOD ? 1 : 0);
    }
    icon_.refreshIcon(iconState);

    if (state.adapterOpen) {
        const bool ready = link::LinkReady(status);
        if (!ready)
            parts_.linkState.armConnectCheck();
        // The check only acts on the Site Survey page, whose tab starts it again.
        if (state.connectCheckArmed && ready && state.currentPage == kSurveyPage)
            parts_.timers.startConnectCheck();
        if (readOk && !backoff_.FullRefreshDue(WindowVisible(parts_.window), ready)) {
            parts_.timers.startPoll();
            return;
        }
    }

    if (state.lastInfoOk) {
        if (!state.firstPollDone)
            firstPoll();
        else
            RefreshStatus();
        parts_.timers.startPoll();
    } else {
        icon_.refreshIcon(iconState); // the poll stops until the adapter is checked again
    }
    emit tickDone();
}

void PollTick::firstPoll()
{
    MonitorState &state = parts_.state;
    parts_.linkState.firstPollRan();
    if (parts_.workers.message && parts_.workers.message->isSuspended() && parts_.window.isVisible())
        parts_.workers.message->resume();
    emit firstPollStarted();
    parts_.timers.startSplash();
    if (state.lastInfoOk) {
        emit firstStatusRead();
        if (state.First == 1) {
            emit firstRun();
            WriteFirstRunDone(state.configPath);
        }
        state.First = 0;
        parts_.timers.startFollowUp();
    }
    parts_.linkState.armConnectCheck();
}

void PollTick::RefreshStatus()
{
    if (parts_.state.summaryView)
        return;
    WLAN_Info &status = parts_.adapter.status;
    if (statusCopy_.StationState != status.StationState)
        backoff_.ResetSkips();
    statusCopy_ = status;
    page_.ShowStatus(link::RefreshLevel(status));
}

} // namespace monitor
