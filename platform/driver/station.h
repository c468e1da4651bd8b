// The running card's link: its configuration, the network it joins and when.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "radio.h"

namespace wlandrv {

using Clock = std::chrono::steady_clock;

class Station {
public:
    // Authenticating: the named network refuses the card's WEP key; the card keeps trying.
    enum class Link { Idle, Scanning, Joining, Connected, Authenticating };

    Station(int variant, Clock::duration joinDelay)
        : variant_(variant),
          joinDelay_(joinDelay)
    {
    }

    StationConfig config;

    void setVariant(int variant) { variant_ = variant; }
    int variant() const { return variant_; }
    // Drops any link and looks for a network again (a new SSID, a card start).
    void associate(const std::vector<Network> &networks, Clock::time_point now);
    // Drops the link and stops looking until the next associate().
    void disassociate();
    // Follows the networks and the clock: a pending join completes, a lost network
    // sends the station back to scanning, a scanning station finds a network.
    void update(const std::vector<Network> &networks, Clock::time_point now);
    std::optional<Clock::time_point> deadline() const;

    // Takes a fresh list of the networks in range.
    void scan(const std::vector<Network> &networks);
    const std::vector<Network> &scanList() const { return scanList_; }

    Link link() const { return link_; }
    // The joined network, looked up in the live list (null unless connected).
    const Network *joined(const std::vector<Network> &networks) const;
    // The network that refuses the key (null unless authenticating).
    const Network *authenticatingWith(const std::vector<Network> &networks) const;

private:
    int variant_;
    Clock::duration joinDelay_;
    Link link_ = Link::Idle;
    Mac target_{};
    Clock::time_point due_{};
    std::vector<Network> scanList_;

    const Network *find(const std::vector<Network> &networks) const;
    void lookFor(const std::vector<Network> &networks, Clock::time_point now);
};

// The link as a station state code of the adapter interface (WLAN_STATION_STATE_*).
uint32_t stationState(Station::Link link);

} // namespace wlandrv
