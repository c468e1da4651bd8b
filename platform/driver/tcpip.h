// The card's TCP/IP settings: DHCP (a lease from the joined network's subnet) or static.
#pragma once

#include "protocol.h"
#include "scenario.h"

namespace wlandrv {

class TcpIp {
public:
    explicit TcpIp(const TcpIpConfig &config)
        : config_(config)
    {
    }

    const TcpIpConfig &config() const { return config_; }
    void configure(const TcpIpConfig &config) { config_ = config; }

    // What the card has now; joined is the network it is connected to, if any.
    proto::IpSettings current(const Network *joined, const Mac &mac) const;

private:
    TcpIpConfig config_;
};

} // namespace wlandrv
