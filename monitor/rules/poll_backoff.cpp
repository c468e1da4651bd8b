/*
 * Decides on which ticks the status poll does its full work and when the animation restarts.
 * FullRefreshDue keeps a skip count for a visible window and a backoff level for a hidden one, and
 * each mode prepares the other's state for the moment the window is shown or hidden.
 */
#include "rules/poll_backoff.h"

#include <algorithm>

namespace monitor {

namespace {

constexpr uint32_t kMsPerMinute = 60000;
// Ticks a visible window lets pass between two full refreshes.
constexpr int kVisibleSkips = 2;

} // namespace

bool PollBackoff::PeriodOver(uint32_t now) const
{
    // Unsigned difference: the tick counter wraps after 49.7 days.
    const uint32_t elapsed = now - lastBackoffTick_;
    // Strictly greater: at level 1 (2 minutes) 120000 ms is not over, 120001 is.
    return elapsed > kBackoffMinutes[static_cast<size_t>(backoffLevel_)] * kMsPerMinute;
}

bool PollBackoff::FullRefreshDue(bool windowVisible, bool linkReady)
{
    const uint32_t now = clock_();
    if (!windowVisible) {
        if (backoffLevel_ <= 0 || PeriodOver(now)) {
            lastBackoffTick_ = now;
            backoffLevel_ = std::min(backoffLevel_ + 1, kTopLevel);
        } else {
            // Within the period only a ready link ends the tick early; without one the full
            // refresh still runs.
            ++skipCount_;
            if (linkReady) {
                // Fills the skip count, so the first tick after the window is shown refreshes at
                // once.
                skipCount_ = kVisibleSkips;
                return false;
            }
        }
    } else {
        // A window hidden later starts from the 2-minute period, not from the longer one reached
        // before.
        backoffLevel_ = 1;
        if (skipCount_ < kVisibleSkips) {
            ++skipCount_;
            return false;
        }
    }
    skipCount_ = 0;
    return true;
}

bool AnimationRestart::Tick()
{
    // With limit 59 the counter reaches 60 after 60 ticks, and the next tick returns true; with
    // limit 10 it is the 12th.
    if (trycount_ > tryLimit_) {
        trycount_ = 0;
        return true;
    }
    ++trycount_;
    return false;
}

} // namespace monitor
