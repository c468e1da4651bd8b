#pragma once
// How long the daemon takes to answer, learnt per thread. The daemon answers most requests
// within a few hundred microseconds, less than a sleep and its wakeup cost: waiting that long
// on the CPU before reading lets an idle status poll wake the process once, for its timer,
// instead of twice. A busy machine, whose replies come late, is not waited on.
#include <chrono>

namespace wlandrv::proto {

class ReplyPace {
public:
    using Clock = std::chrono::steady_clock;

    // Waits on the CPU until a reply to the request sent at `sent` is usually there.
    // False when not worth it: one CPU (the wait would only hold the daemon up), or
    // replies have lately come too late to be waited for.
    bool waitUntilDue(Clock::time_point sent);
    // The reply was there when due: try a little earlier next time.
    void arrivedInTime();
    // It was not: it came `took` after the request; expect it about then.
    void arrivedLate(Clock::duration took);

private:
    Clock::duration due_ = std::chrono::microseconds(50);
    int rest_ = 0;
};

// The pace of the calling thread's exchanges.
ReplyPace &replyPace();

} // namespace wlandrv::proto
