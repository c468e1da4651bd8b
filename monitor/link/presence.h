// Whether the monitor has an adapter: the presence check at start-up and after every
// device-change event of the driver's event stream, the tear-down when the card goes,
// the card's entry in the NIC library's list, and the re-check after a resume.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <string>
#include <memory>

#include "event_client.h"

namespace monitor {

class LinkAnimation;
class LinkIcon;
class PollTick;
struct MonitorContext;

class Presence : public QObject {
    Q_OBJECT
public:
    Presence(MonitorContext &ctx, LinkAnimation &animation, LinkIcon &icon, PollTick &poll);

    // Subscribes to the driver's events; a lost stream is re-subscribed every few
    // seconds, and a new subscription re-checks the adapter (events were missed).
    void WatchDeviceEvents();
    // True while the event stream is lost and being re-subscribed.
    bool reconnecting() const { return reconnectTimer_.isActive(); }
    void InstallPowerThread();

    void OnDeviceChange(uint32_t event);
    void OnPowerBroadcast(uint32_t event);
    void DeviceCheckTimerTimer();
    void DisableDevice();
    bool LocateAdapterNic();
    bool AdapterNicEnabled();
    // One run of GetSysPowStatusThread, on the answer of the status read made when the
    // resume was noticed; control changes go to the UI thread in order.
    void GetPowerStatus();

    bool aExist = false;

signals:
    // A card was found: there is something to survey again, and its profiles to read.
    void adapterFound();
    // The stored profile list, read when a card was found.
    void profileListRead(const std::string &listText);
    // The card is being disabled: nothing is left for a detail view to show.
    void adapterGoing();
    // The card is disabled: its marks, status and survey controls go.
    void adapterGone();
    // The check found no card; `serviceAnswers` when the adapter's daemon does.
    void adapterMissing(bool serviceAnswers);
    // A presence check decided (FormCreate's steps after the first one).
    void checked();
    // The card did not survive a resume.
    void resumeFailed();

private:
    // The check after a resume: skipped while a survey runs or without a library, else
    // whether the status read works.
    enum class PowerCheck { Skipped, Survived, Failed };
    PowerCheck checkAfterResume();
    void readEvents();
    void presenceChecked(bool present);
    void adapterAppeared();
    void watchStream();

    MonitorContext &ctx_;
    LinkAnimation &animation_;
    LinkIcon &icon_;
    PollTick &poll_;
    wlanevents::EventClient events_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer reconnectTimer_;
    std::atomic<PowerCheck> powerCheck_{PowerCheck::Skipped}; // handed to the power thread
};

} // namespace monitor
