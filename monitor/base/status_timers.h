// The main window's five timers and their one owner: subsystems start and stop them
// through the verbs below (each keeps the interval rule of its timer) and hear them
// through the signals. Nothing else starts or stops them.
#pragma once

#include <QObject>

#include "base/form_timer.h"

namespace monitor {

class StatusTimers : public QObject {
    Q_OBJECT
public:
    StatusTimers();

    // UpdateTimer, the status poll: once a second.
    void startPoll();
    // Enabled again at the interval it had; a poll that runs keeps its countdown.
    void resumePoll();
    void stopPoll();
    // While the connection check runs: the poll keeps its countdown, and a tick that falls
    // due meanwhile comes once the check lets go (releasePoll, which also enables it).
    void holdPoll();
    void releasePoll();

    // CheckTimer, following the joined network in the survey list: every 5 s.
    void startFollowUp();
    void resumeFollowUp();
    void stopFollowUp();
    // Stopped, its interval kept, so enabling it again waits the whole 5 s.
    void holdFollowUp();
    // Stopped with interval 0: enabling it again does not start it; startFollowUp() does.
    void disarmFollowUp();

    // ConnectCheckTimer, marking the joined network: 300 ms after a connect or a survey,
    // 100 ms after a link-up, every second while the link is not ready.
    void startConnectCheck();
    void startConnectCheckAfterLinkUp();
    void retryConnectCheck();
    void stopConnectCheck();
    void disarmConnectCheck();

    // SplashTimer, the end of start-up: once, 100 ms after the first poll.
    void startSplash();
    void stopSplash();

    // DeviceCheckTimer, the presence check 2 s after a device change.
    void startDeviceCheck();
    void stopDeviceCheck();

    // UpdateTimer, CheckTimer and ConnectCheckTimer; with SplashTimer; all five.
    void stopStatusTimers();
    void stopFourTimers();
    void stopAll();

    // Looked at, never started or stopped, from outside.
    const FormTimer &poll() const { return update_; }
    const FormTimer &followUp() const { return check_; }
    const FormTimer &connectCheck() const { return connectCheck_; }
    const FormTimer &splash() const { return splash_; }
    const FormTimer &deviceCheck() const { return deviceCheck_; }

signals:
    void pollDue();
    void followUpDue();
    void connectCheckDue();
    void splashDue();
    void deviceCheckDue();

private:
    void pollTimedOut();

    bool pollHeld_ = false;
    bool pollTickWaiting_ = false;
    FormTimer update_, check_, connectCheck_, splash_, deviceCheck_;
};

} // namespace monitor
