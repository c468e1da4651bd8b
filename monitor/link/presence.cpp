#include "link/presence.h"

#include <QThread>
#include <QTimer>

#include <cstring>

#include "base/time_scale.h"
#include "emulated_windows.h"
#include "link/link_animation.h"
#include "link/link_icon.h"
#include "link/poll_tick.h"
#include "rules/link_state.h"
#include "ui/monitor_context.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

constexpr int kReconnectMs = 3000;
// Both capacities count NIC records, not bytes; the buffers are this many times kNicEntrySize.
constexpr int kLocateCapacity = 50;
constexpr int kEnabledCapacity = 100;
constexpr int kResumeSettleMs = 500;
constexpr int kPowerPauseMs = 100;

enum DeviceEvent : uint32_t {
    kDeviceTreeChanged = 7,
    kQueryRemove = 0x8001,
    kQueryRemoveFailed = 0x8002,
    kRemoveComplete = 0x8004,
};
enum PowerEvent : uint32_t { kResumeSuspend = 7, kResumeStandby = 8 };

} // namespace

Presence::Presence(MonitorContext &ctx, LinkAnimation &animation, LinkIcon &icon, PollTick &poll)
    : ctx_(ctx),
      animation_(animation),
      icon_(icon),
      poll_(poll)
{
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        if (events_.reconnectIfNeeded()) {
            reconnectTimer_.stop();
            watchStream();
            // Events sent during the gap are lost, so a regained connection is treated as a
            // device-tree change and the adapter is checked anew.
            OnDeviceChange(kDeviceTreeChanged);
        }
    });
}

void Presence::WatchDeviceEvents()
{
    if (events_.connect())
        watchStream();
    else
        reconnectTimer_.start(ScaledMs(kReconnectMs));
}

void Presence::watchStream()
{
    // Each connection needs a new notifier for its own descriptor; the assignment destroys the one
    // before it.
    notifier_ = std::make_unique<QSocketNotifier>(events_.fd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &Presence::readEvents);
}

void Presence::readEvents()
{
    for (const wlanevents::Event &event : events_.readPending()) {
        if (event.kind == wlanevents::Event::Kind::DeviceChange)
            OnDeviceChange(event.code);
        else
            OnPowerBroadcast(event.code);
    }
    if (!events_.connected()) {
        notifier_.reset(); // the daemon went away; the reconnect timer takes over
        reconnectTimer_.start(ScaledMs(kReconnectMs));
    }
}

void Presence::OnDeviceChange(uint32_t event)
{
    MonitorState &state = ctx_.state;
    switch (event) {
    case kDeviceTreeChanged:
        ctx_.timers.stopFourTimers();
        if (!state.tcpipPending && state.adapterOpen && !AdapterNicEnabled()) {
            DisableDevice();
            ctx_.linkState.adapterLost();
        } else {
            ctx_.timers.startDeviceCheck();
        }
        break;
    case kQueryRemove:
    case kQueryRemoveFailed:
    case kRemoveComplete:
        ctx_.linkState.adapterRemoved();
        break;
    default:
        break;
    }
}

void Presence::DeviceCheckTimerTimer()
{
    MonitorState &state = ctx_.state;
    // The library is in the survey's scan (a refused call would look like a missing card),
    // or a check is under way and decides.
    if (ctx_.adapter.waitingForSurvey() || ctx_.adapter.checkingPresence()) {
        ctx_.timers.startDeviceCheck();
        return;
    }
    const bool applyingTcpip = WorkerThreads::Running(ctx_.workers.tcpip);
    if (applyingTcpip || state.tcpipPending) {
        ctx_.timers.stopDeviceCheck();
        ctx_.linkState.tcpipSettled();
        if (ctx_.adapter.bound())
            ctx_.adapter.reopen();
        ctx_.linkState.adapterNicChecked(AdapterNicEnabled());
        ctx_.timers.startPoll();
        emit checked();
        return;
    }
    ctx_.timers.stopPoll();
    ctx_.timers.stopDeviceCheck();
    QThread::msleep(ScaledMs(100));
    ctx_.adapter.WLAN_Exist([this](bool present) { presenceChecked(present); });
}

void Presence::presenceChecked(bool present)
{
    if (present && aExist) {
        ctx_.linkState.adapterOpened();
        ctx_.timers.startPoll();
    } else if (present) {
        adapterAppeared();
    } else if (aExist) {
        aExist = false;
        DisableDevice();
        ctx_.linkState.adapterLost();
        emit adapterMissing(events_.connected());
    } else {
        emit adapterMissing(events_.connected());
    }
    emit checked();
}

void Presence::adapterAppeared()
{
    MonitorState &state = ctx_.state;
    FormControls &c = ctx_.c;
    emit adapterFound();
    c.Profile_ConnectBtn->setEnabled(true);
    ctx_.linkState.nicManagerClosed();
    if (ctx_.nic.entry().NIC_CloseDeviceMgr)
        ctx_.nic.entry().NIC_CloseDeviceMgr();
    LocateAdapterNic();
    if (state.closing)
        return;
    emit profileListRead(ctx_.adapter.readProfileList());
    aExist = true;
    ctx_.linkState.adapterAppeared();
    ctx_.timers.stopDeviceCheck();
    poll_.AdapterAppeared();
    icon_.refreshIcon(link::LinkReady(ctx_.adapter.status) ? link::ICON_TX_GOOD : link::ICON_SCANNING);
    ctx_.timers.startPoll();
    // The first tick runs as soon as the event loop is free, not a second later: the
    // window's first page and the first-poll actions need not wait for it.
    QTimer::singleShot(0, this, [this] {
        if (ctx_.timers.poll().isActive())
            poll_.UpdateTimerTimer();
    });
}

void Presence::DisableDevice()
{
    MonitorState &state = ctx_.state;
    FormControls &c = ctx_.c;
    const bool wasOpen = ctx_.linkState.adapterDisabled();
    emit adapterGoing();
    animation_.ShowLinkStatusImage();
    ctx_.pages.ShowViewImage(id::CardInactive);
    icon_.refreshIcon(link::ICON_DISABLED);
    if (c.Img_Gif->isHidden() && state.currentPage == kLinkPage) {
        ctx_.pages.HideMoreInfo();
        animation_.ShowStatusPicture(link::kNoLinkTitle);
        c.Pal_Gif->raise();
        c.Img_Gif->show();
        c.Pal_Gif->show();
    }
    ctx_.workers.suspendThree();
    ctx_.timers.stopPoll();
    ctx_.timers.stopFollowUp();
    if (ctx_.nic.entry().NIC_CloseDeviceMgr)
        ctx_.nic.entry().NIC_CloseDeviceMgr();
    ctx_.linkState.nicManagerClosed();
    if (wasOpen && ctx_.adapter.bound())
        ctx_.adapter.close();
    ctx_.adapter.endSurvey();
    ctx_.pages.ShowViewImage(id::CardInactive);
    icon_.refreshIcon(link::ICON_DISABLED);
    c.Profile_ConnectBtn->setEnabled(false);
    emit adapterGone();
    ctx_.linkState.firstPollDue();
    icon_.ResetAnimation();
    poll_.AdapterGone();
}

bool Presence::LocateAdapterNic()
{
    MonitorState &state = ctx_.state;
    if (state.nicManagerOpen)
        return true;
    const NicEntryPoints &nic = ctx_.nic.entry();
    if (nic.NIC_OpenDeviceMgr)
        nic.NIC_OpenDeviceMgr();
    std::vector<uint8_t> entries(kNicEntrySize * kLocateCapacity, 0);
    int32_t count = 0;
    if (nic.NIC_GetActiveNICs)
        nic.NIC_GetActiveNICs(entries.data(), kLocateCapacity, &count);
    count = std::clamp(count, 0, kLocateCapacity);
    const int index = LocateNicIndex(entries.data(), count, ctx_.adapter.device.cDeviceName, state.winVersion);
    if (index >= 0)
        std::memcpy(state.currentNic.data(), entries.data() + kNicEntrySize * index, kNicEntrySize);
    ctx_.linkState.nicManagerOpened();
    return true;
}

bool Presence::AdapterNicEnabled()
{
    MonitorState &state = ctx_.state;
    const NicEntryPoints &nic = ctx_.nic.entry();
    if (state.nicManagerOpen) {
        if (nic.NIC_CloseDeviceMgr)
            nic.NIC_CloseDeviceMgr();
        ctx_.linkState.nicManagerClosed();
    }
    LocateAdapterNic();
    std::vector<uint8_t> entries(kNicEntrySize * kEnabledCapacity, 0);
    int32_t count = 0;
    if (nic.NIC_GetActiveNICs)
        nic.NIC_GetActiveNICs(entries.data(), kEnabledCapacity, &count);
    count = std::clamp(count, 0, kEnabledCapacity);
    state.winVersion = win32::ClassifyWindowsVersion();
    const int index = EnabledCheckNicIndex(entries.data(), count, ctx_.adapter.device.cDeviceName, state.winVersion);
    return index >= 0 && NicEntryEnabled(entries.data(), index);
}

void Presence::OnPowerBroadcast(uint32_t event)
{
    if (event != kResumeSuspend && event != kResumeStandby)
        return;
    WorkerThread *power = ctx_.workers.power.get();
    // The thread must be parked: a second resume notice during a running check is dropped, so
    // powerCheck_ is not overwritten under it.
    if (!power || !power->isSuspended() || !ctx_.state.adapterOpen)
        return;
    // Written before the thread is resumed, because GetPowerStatus reads it there as its only
    // input.
    powerCheck_ = checkAfterResume();
    power->resume();
}

Presence::PowerCheck Presence::checkAfterResume()
{
    Adapter &adapter = ctx_.adapter;
    if (adapter.surveyRunning() || !adapter.bound())
        return PowerCheck::Skipped; // the next device-change notice decides
    // A local record, so that a failed read cannot disturb the status the page and the icon are
    // showing.
    WLAN_Info status{};
    return adapter.readStatus(status) ? PowerCheck::Survived : PowerCheck::Failed;
}

void Presence::InstallPowerThread()
{
    ctx_.workers.power->setPass([this](WorkerThread &self) {
        GetPowerStatus();
        // Parks the thread once its work is done; OnPowerBroadcast accepts the next resume notice
        // only when it finds it suspended.
        self.suspend();
        self.sleepFor(kPowerPauseMs);
    });
}

void Presence::GetPowerStatus()
{
    // What the check decides is done on the UI thread, in order.
    const PowerCheck check = powerCheck_;
    if (check == PowerCheck::Skipped)
        return;
    if (check == PowerCheck::Survived) {
        // The card settles first; the steps after the pause run from the event loop.
        RunOnUiThread(&ctx_.window, [this] {
            QTimer::singleShot(ScaledMs(kResumeSettleMs), this, [this] {
                icon_.TrayAdd();
                ctx_.timers.startPoll();
                ctx_.timers.startFollowUp();
            });
        });
        return;
    }
    RunOnUiThread(&ctx_.window, [this] {
        DisableDevice();
        ctx_.linkState.adapterLost();
        emit resumeFailed();
    });
}

} // namespace monitor
