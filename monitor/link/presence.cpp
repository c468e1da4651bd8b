#include "link/presence.h"

#include <QThread>
#include <QTimer>

#include <cstring>

#include "app/main_form.h"
#include "base/pump_delay.h"
#include "base/timer_intervals.h"
#include "emulated_windows.h"
#include "rules/record_text.h"

namespace monitor {
namespace {

constexpr int kCheckDelayMs = 2000;
constexpr int kReconnectMs = 3000;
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

Presence::Presence(TMainFrm &form) : form_(form)
{
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        if (events_.reconnectIfNeeded()) {
            reconnectTimer_.stop();
            watchStream();
            OnDeviceChange(kDeviceTreeChanged);
        }
    });
}

void Presence::WatchDeviceEvents()
{
    if (events_.connect())
        watchStream();
    else
        reconnectTimer_.start(kReconnectMs);
}

void Presence::watchStream()
{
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
        reconnectTimer_.start(kReconnectMs);
    }
}

void Presence::OnDeviceChange(uint32_t event)
{
    MonitorState &state = form_.state;
    switch (event) {
    case kDeviceTreeChanged:
        for (FormTimer *timer : {&form_.UpdateTimer, &form_.ConnectCheckTimer, &form_.SplashTimer, &form_.CheckTimer})
            timer->stop();
        if (!state.tcpipPending && state.adapterOpen && !AdapterNicEnabled()) {
            DisableDevice();
            state.adapterOpen = false;
            state.linkUpHandled = false;
        } else {
            form_.DeviceCheckTimer.start(kCheckDelayMs);
        }
        break;
    case kQueryRemove:
    case kQueryRemoveFailed:
    case kRemoveComplete:
        state.adapterOpen = false;
        break;
    default:
        break;
    }
}

void Presence::DeviceCheckTimerTimer()
{
    MonitorState &state = form_.state;
    // The library is in the survey's scan: a refused call would look like a missing card.
    if (form_.adapter.waitingForSurvey()) {
        form_.DeviceCheckTimer.start(kCheckDelayMs);
        return;
    }
    const bool applyingTcpip = form_.SetTCPIPThread && !form_.SetTCPIPThread->isSuspended();
    if (applyingTcpip || state.tcpipPending) {
        form_.DeviceCheckTimer.stop();
        state.tcpipPending = false;
        if (form_.adapter.bound())
            form_.adapter.reopen();
        state.adapterOpen = AdapterNicEnabled();
        form_.UpdateTimer.start(kStatusPollMs);
        return;
    }
    form_.UpdateTimer.stop();
    form_.DeviceCheckTimer.stop();
    ProcessPendingMessages();
    QThread::msleep(100);
    const bool present = form_.adapter.WLAN_Exist();
    if (present && aExist) {
        state.adapterOpen = true;
        form_.UpdateTimer.start(kStatusPollMs);
    } else if (present) {
        adapterAppeared();
    } else if (aExist) {
        aExist = false;
        DisableDevice();
        state.adapterOpen = false;
        state.linkUpHandled = false;
    }
}

void Presence::adapterAppeared()
{
    MonitorState &state = form_.state;
    FormControls &c = form_.c;
    for (QWidget *w : std::initializer_list<QWidget *>{c.Connections_LstV_APs, c.Profile_ConnectBtn,
                                                       c.Connections_ConnectBtn, c.Connections_RefreshBtn})
        w->setEnabled(true);
    c.Profile_LstV_Profile1->clear();
    state.nicManagerOpen = false;
    if (form_.nic.entry().NIC_CloseDeviceMgr)
        form_.nic.entry().NIC_CloseDeviceMgr();
    LocateAdapterNic();
    if (state.closing)
        return;
    const std::string listText = form_.adapter.readProfileList();
    if (profileListRead)
        profileListRead(listText);
    aExist = true;
    state.adapterOpen = true;
    state.lastInfoOk = 1;
    state.firstPollDone = false;
    state.nicManagerOpen = false;
    form_.DeviceCheckTimer.stop();
    state.linkUpHandled = false;
    form_.poll->AdapterAppeared();
    form_.linkIcon->refreshIcon(link::LinkReady(form_.adapter.status) ? link::ICON_TX_GOOD : link::ICON_SCANNING);
    form_.UpdateTimer.start(kStatusPollMs);
    // The first tick runs as soon as the event loop is free, not a second later: the
    // window's first page and the first-poll actions need not wait for it.
    QTimer::singleShot(0, this, [this] {
        if (form_.UpdateTimer.isActive())
            form_.poll->UpdateTimerTimer();
    });
}

void Presence::DisableDevice()
{
    MonitorState &state = form_.state;
    FormControls &c = form_.c;
    const bool wasOpen = state.adapterOpen.exchange(false);
    form_.linkAnimation->ShowLinkStatusImage();
    form_.pages.ShowViewImage(1027);
    form_.linkIcon->refreshIcon(link::ICON_DISABLED);
    if (c.Img_Gif->isHidden() && state.currentPage == kLinkPage) {
        form_.pages.HideMoreInfo();
        form_.linkAnimation->ShowStatusPicture(link::kNoLinkTitle);
        c.Pal_Gif->raise();
        c.Img_Gif->show();
        c.Pal_Gif->show();
    }
    for (WorkerThread *worker : {form_.MessageThread.get(), form_.SetTCPIPThread.get(), form_.ShowGifThread.get()})
        if (worker && !worker->isSuspended())
            worker->suspend();
    form_.UpdateTimer.stop();
    form_.CheckTimer.stop();
    if (form_.nic.entry().NIC_CloseDeviceMgr)
        form_.nic.entry().NIC_CloseDeviceMgr();
    state.nicManagerOpen = false;
    if (wasOpen && form_.adapter.bound())
        form_.adapter.close();
    form_.adapter.endSurvey();
    form_.pages.ShowViewImage(1027);
    form_.linkIcon->refreshIcon(link::ICON_DISABLED);
    if (clearSurveyMarks)
        clearSurveyMarks();
    for (QWidget *w : std::initializer_list<QWidget *>{c.Connections_LstV_APs, c.Profile_ConnectBtn,
                                                       c.Connections_ConnectBtn, c.Connections_RefreshBtn})
        w->setEnabled(false);
    c.Status_Img_SignalStreng->hide();
    c.Status_Img_LinkQuality->hide();
    for (const char *name : {"IPAddr", "SubNet", "Gateway", "DHCPEnable", "DNS", "DNS1"})
        FormLabel(form_, name)->clear();
    for (const char *name : kStatusLabelNames)
        FormLabel(form_, name)->clear();
    c.Pal_SavetoProfile->hide();
    state.firstPollDone = false;
    form_.linkIcon->ResetAnimation();
    form_.poll->AdapterGone();
}

bool Presence::LocateAdapterNic()
{
    MonitorState &state = form_.state;
    if (state.nicManagerOpen)
        return true;
    const NicEntryPoints &nic = form_.nic.entry();
    if (nic.NIC_OpenDeviceMgr)
        nic.NIC_OpenDeviceMgr();
    std::vector<uint8_t> entries(kNicEntrySize * kLocateCapacity, 0);
    int32_t count = 0;
    if (nic.NIC_GetActiveNICs)
        nic.NIC_GetActiveNICs(entries.data(), kLocateCapacity, &count);
    count = std::clamp(count, 0, kLocateCapacity);
    const int index = LocateNicIndex(entries.data(), count, form_.adapter.device.cDeviceName, state.winVersion);
    if (index >= 0)
        std::memcpy(currentNic.data(), entries.data() + kNicEntrySize * index, kNicEntrySize);
    state.nicManagerOpen = true;
    return true;
}

bool Presence::AdapterNicEnabled()
{
    MonitorState &state = form_.state;
    const NicEntryPoints &nic = form_.nic.entry();
    if (state.nicManagerOpen) {
        if (nic.NIC_CloseDeviceMgr)
            nic.NIC_CloseDeviceMgr();
        state.nicManagerOpen = false;
    }
    LocateAdapterNic();
    std::vector<uint8_t> entries(kNicEntrySize * kEnabledCapacity, 0);
    int32_t count = 0;
    if (nic.NIC_GetActiveNICs)
        nic.NIC_GetActiveNICs(entries.data(), kEnabledCapacity, &count);
    count = std::clamp(count, 0, kEnabledCapacity);
    state.winVersion = win32::ClassifyWindowsVersion();
    const int index = EnabledCheckNicIndex(entries.data(), count, form_.adapter.device.cDeviceName, state.winVersion);
    return index >= 0 && NicEntryEnabled(entries.data(), index);
}

void Presence::OnPowerBroadcast(uint32_t event)
{
    if (event != kResumeSuspend && event != kResumeStandby)
        return;
    WorkerThread *power = form_.GetSysPowStatusThread.get();
    if (!power || !power->isSuspended() || !form_.state.adapterOpen)
        return;
    powerCheck_ = checkAfterResume();
    power->resume();
}

Presence::PowerCheck Presence::checkAfterResume()
{
    Adapter &adapter = form_.adapter;
    if (adapter.surveyRunning() || !adapter.bound())
        return PowerCheck::Skipped; // the next device-change notice decides
    WLAN_Info status{};
    return adapter.readStatus(status) ? PowerCheck::Survived : PowerCheck::Failed;
}

void Presence::InstallPowerThread()
{
    form_.GetSysPowStatusThread->setPass([this](WorkerThread &self) {
        GetPowerStatus();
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
        RunOnUiThread(&form_, [this] {
            PumpDelay(kResumeSettleMs);
            form_.TrayAdd();
            form_.UpdateTimer.start(kStatusPollMs);
            form_.CheckTimer.start(kSurveyFollowUpMs);
        });
        return;
    }
    RunOnUiThread(&form_, [this] {
        DisableDevice();
        form_.state.adapterOpen = false;
        form_.state.linkUpHandled = false;
        form_.HideToTray();
    });
}

} // namespace monitor
