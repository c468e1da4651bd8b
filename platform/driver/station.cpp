/*
 * Runs the link as a state machine over a network list the caller passes in each time. lookFor()
 * picks a network and the state, update() rechecks that choice and completes a join once its time
 * has come, and disassociate() stops it all until the next associate(). The target is kept as a
 * BSSID, so the pointers handed out point into the caller's list.
 */
#include "station.h"

#include "wlan_records.h"

namespace wlandrv {

const Network *Station::find(const std::vector<Network> &networks) const
{
    for (const auto &net : networks)
        if (net.bssid == target_)
            return &net;
    return nullptr;
}

void Station::lookFor(const std::vector<Network> &networks, Clock::time_point now)
{
    // A network the card can join wins over one that refuses its key. Without either, target_
    // keeps its old value, which joined() and authenticatingWith() do not use while scanning.
    if (const Network *net = chooseNetwork(config, variant_, networks)) {
        link_ = Link::Joining;
        target_ = net->bssid;
        due_ = now + joinDelay_;
    } else if (const Network *refusing = chooseKeyRefusingNetwork(config, variant_, networks)) {
        link_ = Link::Authenticating;
        target_ = refusing->bssid;
    } else {
        link_ = Link::Scanning;
    }
}

void Station::associate(const std::vector<Network> &networks, Clock::time_point now)
{
    link_ = Link::Idle;
    lookFor(networks, now);
}

void Station::disassociate() { link_ = Link::Idle; }

void Station::update(const std::vector<Network> &networks, Clock::time_point now)
{
    if (link_ == Link::Idle)
        return;
    if (link_ == Link::Scanning || link_ == Link::Authenticating) {
        lookFor(networks, now);
        return;
    }
    const Network *net = find(networks);
    // A setting or network that no longer matches ends the link just as a vanished network does.
    if (!net || !networkMatches(config, variant_, *net)) {
        lookFor(networks, now);
        return;
    }
    // With a join begun at 10 s and a delay of 2 s, updates before 12 s change nothing and the
    // first one from then on connects.
    if (link_ == Link::Joining && now >= due_)
        link_ = Link::Connected;
}

std::optional<Clock::time_point> Station::deadline() const
{
    if (link_ == Link::Joining)
        return due_;
    return std::nullopt;
}

void Station::scan(const std::vector<Network> &networks)
{
    scanList_.clear();
    if (!config.radioOn)
        return;
    for (const auto &net : networks)
        if (heard(net))
            scanList_.push_back(net);
}

const Network *Station::joined(const std::vector<Network> &networks) const
{
    return link_ == Link::Connected ? find(networks) : nullptr;
}

const Network *Station::authenticatingWith(const std::vector<Network> &networks) const
{
    return link_ == Link::Authenticating ? find(networks) : nullptr;
}

uint32_t stationState(Station::Link link)
{
    switch (link) {
    case Station::Link::Scanning:
        return WLAN_STATION_STATE_SCANNING;
    case Station::Link::Joining:
        return WLAN_STATION_STATE_JOINNING;
    case Station::Link::Authenticating:
        return WLAN_STATION_STATE_AUTHENTICATING;
    case Station::Link::Connected:
        return WLAN_STATION_STATE_READY;
    case Station::Link::Idle:
        break;
    }
    return WLAN_STATION_STATE_INITIALIZING;
}

} // namespace wlandrv
