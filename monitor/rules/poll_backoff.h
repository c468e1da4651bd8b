// How often the status poll does its full refresh (first-poll actions, status copy,
// survey list follow-up). A visible window gets it every third tick; a hidden one
// with a working link backs off to 2, 5, 10 and then every 15 minutes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace monitor {

class PollBackoff {
public:
    // Milliseconds of a wrapping 32-bit tick counter (the system tick count).
    using Clock = std::function<uint32_t()>;
    static constexpr std::array<uint32_t, 5> kBackoffMinutes = {0, 2, 5, 10, 15};
    static constexpr int kTopLevel = static_cast<int>(kBackoffMinutes.size()) - 1;
    static constexpr int kSkipsAfterConnect = 3;

    explicit PollBackoff(Clock clock)
        : clock_(std::move(clock))
    {
    }

    // One tick that read the status: true when the full refresh runs now, false when
    // the tick ends early (the caller re-enables the poll itself).
    bool FullRefreshDue(bool windowVisible, bool linkReady);

    // The adapter appeared: the current period starts now.
    void RestartPeriod() { lastBackoffTick_ = clock_(); }
    // The refresh runs on the next visible tick again (link state changed, adapter gone).
    void ResetSkips() { skipCount_ = 0; }
    // After a connect: a visible window gets the full refresh on its next tick that reads
    // the status, without waiting out the skipped ticks.
    void RefreshOnNextTick() { skipCount_ = kSkipsAfterConnect; }

    int backoffLevel() const { return backoffLevel_; }
    int skipCount() const { return skipCount_; }

private:
    bool PeriodOver(uint32_t now) const;

    Clock clock_;
    int backoffLevel_ = 0;
    int skipCount_ = 0;
    uint32_t lastBackoffTick_ = 0;
};

// Restarts of the connection-state animation: a restart is due once the counter has
// passed its limit (every 61st tick), a limit cut to 10 for the rest of the run once
// TCP/IP settings were seen pending, so the probe follows a card restart sooner.
class AnimationRestart {
public:
    static constexpr int kDefaultLimit = 59;
    static constexpr int kTcpipLimit = 10;

    // One tick: true when the animation is due for a restart (the counter starts over).
    bool Tick();
    void SawTcpipPending() { tryLimit_ = kTcpipLimit; }

private:
    int trycount_ = 0;
    int tryLimit_ = kDefaultLimit;
};

} // namespace monitor
