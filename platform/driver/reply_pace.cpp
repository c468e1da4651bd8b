#include "reply_pace.h"

#include <algorithm>
#include <thread>

namespace wlandrv::proto {

namespace {

// Never wait longer than this on the CPU: a slower reply is slept for. An idle daemon, woken
// by the request, answers a status read in 150 to 350 us; a second's poll spends that.
constexpr std::chrono::microseconds kLongestDue{400};
// After a reply slower than that (a busy machine), this many are slept for before trying again.
constexpr int kRestAfterSlowReply = 8;
constexpr std::chrono::microseconds kShortestDue{5};

inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

bool ReplyPace::waitUntilDue(Clock::time_point sent)
{
    static const bool severalCpus = std::thread::hardware_concurrency() > 1;
    if (!severalCpus)
        return false;
    if (rest_ > 0) {
        --rest_;
        return false;
    }
    const auto due = sent + due_;
    while (Clock::now() < due)
        relax();
    return true;
}

void ReplyPace::arrivedInTime() { due_ = std::max<Clock::duration>(due_ - due_ / 16, kShortestDue); }

void ReplyPace::arrivedLate(Clock::duration took)
{
    if (took > kLongestDue) {
        rest_ = kRestAfterSlowReply;
        return;
    }
    due_ = std::clamp<Clock::duration>(took + took / 8, kShortestDue, kLongestDue);
}

ReplyPace &replyPace()
{
    thread_local ReplyPace pace;
    return pace;
}

} // namespace wlandrv::proto
