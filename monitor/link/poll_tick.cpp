#include "link/poll_tick.h"

#include "base/wlan_ini.h"
#include "link/link_animation.h"
#include "link/link_icon.h"
#include "link/link_page.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "ui/monitor_context.h"

namespace monitor {

PollTick::PollTick(MonitorContext &ctx, LinkAnimation &animation, LinkPage &page, LinkIcon &icon,
                   PollBackoff::Clock clock)
    : ctx_(ctx),
      linkAnimation_(animation),
      page_(page),
      icon_(icon),
      backoff_(std::move(clock))
{
}

void PollTick::UpdateTimerTimer()
{
    MonitorState &state = ctx_.state;
    WLAN_Info &status = ctx_.adapter.status;
    ctx_.timers.stopPoll();
    if (!state.adapterOpen || !ctx_.adapter.bound()) {
        ctx_.timers.stopFollowUp();
        ctx_.timers.stopConnectCheck();
        return;
    }
    emit adapterPolled();

    if (animation_.Tick() && state.currentPage == kLinkPage && state.summaryView && ctx_.windowVisible() &&
        ctx_.workers.animationMayStart() && state.adapterOpen)
        linkAnimation_.Restart();

    int iconState = link::ICON_SCANNING;
    bool readOk = false;
    if (state.tcpipPending) {
        animation_.SawTcpipPending();
        page_.ShowStatus(0);
    } else if (state.closing || !state.adapterOpen || ctx_.adapter.surveyRunning()) {
        return;
    } else {
        readOk = ctx_.adapter.readStatus(status);
        ctx_.linkState.statusRead(readOk);
        page_.SetJoinReason(readOk && !link::LinkReady(status) ? ctx_.adapter.joinReason()
                                                               : uint32_t{WLAN_JOIN_REASON_NONE});
        iconState = link::PollIconState(status, readOk, state.First, state.tcpipPending);
        if (link::LinkReady(status) && state.adapterOpen) {
            ctx_.tray.Restore->setEnabled(true);
            ctx_.tray.Exit->setEnabled(true);
        }
        page_.ShowStatus(iconState == link::ICON_TX_GOOD ? 1 : 0);
    }
    icon_.refreshIcon(iconState);

    if (state.adapterOpen) {
        const bool ready = link::LinkReady(status);
        if (!ready)
            ctx_.linkState.armConnectCheck();
        // The check only acts on the Site Survey page, whose tab starts it again.
        if (state.connectCheckArmed && ready && state.currentPage == kSurveyPage)
            ctx_.timers.startConnectCheck();
        if (readOk && !backoff_.FullRefreshDue(ctx_.windowVisible(), ready)) {
            ctx_.timers.startPoll();
            return;
        }
    }

    if (state.lastInfoOk) {
        if (!state.firstPollDone)
            firstPoll();
        else
            RefreshStatus();
        ctx_.timers.startPoll();
    } else {
        icon_.refreshIcon(iconState); // the poll stops until the adapter is checked again
    }
    emit tickDone();
}

void PollTick::firstPoll()
{
    MonitorState &state = ctx_.state;
    ctx_.linkState.firstPollRan();
    if (ctx_.workers.message && ctx_.workers.message->isSuspended() && ctx_.window.isVisible())
        ctx_.workers.message->resume();
    emit firstPollStarted();
    ctx_.timers.startSplash();
    if (state.lastInfoOk) {
        emit firstStatusRead();
        if (state.First == 1) {
            emit firstRun();
            WriteFirstRunDone(state.configPath);
        }
        state.First = 0;
        ctx_.timers.startFollowUp();
    }
    ctx_.linkState.armConnectCheck();
}

void PollTick::RefreshStatus()
{
    if (ctx_.state.summaryView)
        return;
    WLAN_Info &status = ctx_.adapter.status;
    if (statusCopy_.StationState != status.StationState)
        backoff_.ResetSkips();
    statusCopy_ = status;
    page_.ShowStatus(link::RefreshLevel(status));
}

} // namespace monitor
