// The status poll's tick: once a second it reads the link status, shows it through the
// tray icon and the Link page, runs the first-poll actions once and restarts the
// animation now and then. A hidden window backs off the full refresh (PollBackoff), with
// a clock the tests can replace.
#pragma once

#include <QObject>

#include "rules/poll_backoff.h"
#include "wlan_records.h"

namespace monitor {

class Adapter;
class AdapterLinkState;
class LinkAnimation;
class LinkIcon;
class LinkPage;
class StatusTimers;
class Tray;
struct WorkerThreads;
struct MonitorState;

class PollTick : public QObject {
    Q_OBJECT
public:
    // What the poll works with besides the Link page's parts.
    struct Parts {
        QWidget &window; // shown or not (the back-off, the hover thread)
        MonitorState &state;
        AdapterLinkState &linkState;
        Adapter &adapter;
        StatusTimers &timers;
        WorkerThreads &workers;
        Tray &tray;
    };

    PollTick(Parts parts, LinkAnimation &animation, LinkPage &page, LinkIcon &icon, PollBackoff::Clock clock);

    void UpdateTimerTimer();
    // Copies the status and shows the level it gives (detail view only).
    void RefreshStatus();

    // The adapter appeared: the back-off period starts now.
    void AdapterAppeared() { backoff_.RestartPeriod(); }
    // The adapter went away: the next refresh runs on the next visible tick.
    void AdapterGone() { backoff_.ResetSkips(); }
    // A connect or the first-run default profile: the next tick makes the full refresh.
    void RefreshOnNextTick() { backoff_.RefreshOnNextTick(); }

    const PollBackoff &backoff() const { return backoff_; }

signals:
    // A tick found the adapter open: there is something to survey.
    void adapterPolled();
    // The first successful poll: the "Default" profile is set up (profile list).
    void firstPollStarted();
    // The first successful poll read the status: the joined network's survey row is
    // selected once.
    void firstStatusRead();
    // The first run's first poll: the "Default" profile is applied.
    void firstRun();
    // A tick that read the status is over: the survey list's follow-up.
    void tickDone();

private:
    void firstPoll();

    Parts parts_;
    LinkAnimation &linkAnimation_;
    LinkPage &page_;
    LinkIcon &icon_;
    PollBackoff backoff_;
    AnimationRestart animation_;
    WLAN_Info statusCopy_{};
};

} // namespace monitor
