#include "base/status_timers.h"

namespace monitor {
namespace {

constexpr int kStatusPollMs = 1000;
constexpr int kSurveyFollowUpMs = 5000;
constexpr int kConnectCheckMs = 300;
constexpr int kConnectCheckAfterLinkUpMs = 100;
constexpr int kConnectCheckRetryMs = 1000;
constexpr int kSplashMs = 100;
constexpr int kDeviceCheckMs = 2000;

} // namespace

StatusTimers::StatusTimers()
{
    connect(&update_, &QTimer::timeout, this, &StatusTimers::pollTimedOut);
    connect(&check_, &QTimer::timeout, this, &StatusTimers::followUpDue);
    connect(&connectCheck_, &QTimer::timeout, this, &StatusTimers::connectCheckDue);
    connect(&splash_, &QTimer::timeout, this, &StatusTimers::splashDue);
    connect(&deviceCheck_, &QTimer::timeout, this, &StatusTimers::deviceCheckDue);
}

void StatusTimers::startPoll() { update_.start(kStatusPollMs); }

void StatusTimers::resumePoll()
{
    if (!update_.enabled())
        update_.start();
}

void StatusTimers::stopPoll()
{
    update_.stop();
    pollTickWaiting_ = false;
}

void StatusTimers::holdPoll() { pollHeld_ = true; }

void StatusTimers::releasePoll()
{
    pollHeld_ = false;
    resumePoll();
    if (pollTickWaiting_) {
        pollTickWaiting_ = false;
        // Its own turn of the event loop: the tick does not run inside the check.
        QTimer::singleShot(0, this, [this] {
            if (update_.isActive() && !pollHeld_)
                emit pollDue();
        });
    }
}

void StatusTimers::pollTimedOut()
{
    if (pollHeld_)
        pollTickWaiting_ = true;
    else
        emit pollDue();
}

void StatusTimers::startFollowUp() { check_.start(kSurveyFollowUpMs); }
void StatusTimers::resumeFollowUp() { check_.start(); }
void StatusTimers::stopFollowUp() { check_.stop(); }

void StatusTimers::holdFollowUp()
{
    check_.stop();
    // Sets the 5 s again even when disarmFollowUp() had left 0, so a later resumeFollowUp() has an
    // interval to run with.
    check_.setInterval(kSurveyFollowUpMs);
}

void StatusTimers::disarmFollowUp()
{
    check_.stop();
    check_.setInterval(0);
}

void StatusTimers::startConnectCheck() { connectCheck_.start(kConnectCheckMs); }
void StatusTimers::startConnectCheckAfterLinkUp() { connectCheck_.start(kConnectCheckAfterLinkUpMs); }
// The three starts share one timer, so the latest call decides the wait: a retry replaces a
// pending 100 ms check with one of 1000 ms.
void StatusTimers::retryConnectCheck() { connectCheck_.start(kConnectCheckRetryMs); }
void StatusTimers::stopConnectCheck() { connectCheck_.stop(); }

void StatusTimers::disarmConnectCheck()
{
    connectCheck_.stop();
    connectCheck_.setInterval(0);
}

void StatusTimers::startSplash() { splash_.start(kSplashMs); }
void StatusTimers::stopSplash() { splash_.stop(); }

void StatusTimers::startDeviceCheck() { deviceCheck_.start(kDeviceCheckMs); }
void StatusTimers::stopDeviceCheck() { deviceCheck_.stop(); }

void StatusTimers::stopStatusTimers()
{
    stopPoll();
    check_.stop();
    connectCheck_.stop();
}

// Leaves the device check running; only stopAll() ends that one too.
void StatusTimers::stopFourTimers()
{
    stopStatusTimers();
    splash_.stop();
}

void StatusTimers::stopAll()
{
    stopFourTimers();
    deviceCheck_.stop();
}

} // namespace monitor
