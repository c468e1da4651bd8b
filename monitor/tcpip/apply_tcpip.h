// One pass of the TCP/IP worker: the held record applied through the NIC library in
// the order of the card's Windows family, then the card restart.
#pragma once

#include <functional>
#include <mutex>

#include "tcpip/nic_library.h"
#include "wlan_records.h"

namespace monitor {

// The worker's sleep after each pass: the next resume is answered after it, and a
// shutdown cuts it short.
constexpr int kTcpIpPassPauseMs = 200;

// NIC_EnableDHCP9x's code for a card already on DHCP: counts as done.
constexpr int NIC_DHCP_ALREADY_ENABLED = 523;

// The record a connect hands to the worker. The user-interface thread stores it and
// the worker copies it under the same lock, so no pass sees a half-written record.
class HeldTcpIp {
public:
    struct Copy {
        WLAN_Ip_Address_Info record{};
        bool filled = false; // false until a connect stored a record
    };

    void Store(const WLAN_Ip_Address_Info &record);
    Copy Take() const;

private:
    mutable std::mutex mutex_;
    Copy held_;
};

// Applies the record: NT family (winVersion 4, 5, 6) the whole record through
// NIC_SetIpInfo; every other class DHCP (523 counting as done) or the static address,
// then the DNS list. A record no connect has filled is not applied, so an all-zero
// static address never reaches the card: the pass only restarts it. When done,
// beforeRestart runs (the not-connected display and tcpipPending) and then
// NIC_PropertyChange restarts the card. A missing entry point counts as a failure.
bool ApplyTcpIp(const NicEntryPoints &nic, int winVersion, const void *currentNic, const HeldTcpIp::Copy &held,
                const std::function<void()> &beforeRestart);

} // namespace monitor
