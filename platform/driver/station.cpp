#include "station.h"

namespace wlandrv {

const Network *Station::find(const std::vector<Network> &networks) const {
    for (const auto &net : networks)
        if (net.bssid == target_) return &net;
    return nullptr;
}

void Station::lookFor(const std::vector<Network> &networks, Clock::time_point now) {
    if (const Network *net = chooseNetwork(config, variant_, networks)) {
        link_ = Link::Joining;
        target_ = net->bssid;
        due_ = now + joinDelay_;
    } else {
        link_ = Link::Scanning;
    }
}

void Station::associate(const std::vector<Network> &networks, Clock::time_point now) {
    link_ = Link::Idle;
    lookFor(networks, now);
}

void Station::disassociate() { link_ = Link::Idle; }

void Station::update(const std::vector<Network> &networks, Clock::time_point now) {
    if (link_ == Link::Idle) return;
    if (link_ == Link::Scanning) {
        lookFor(networks, now);
        return;
    }
    const Network *net = find(networks);
    if (!net || !networkMatches(config, variant_, *net)) {
        lookFor(networks, now);
        return;
    }
    if (link_ == Link::Joining && now >= due_) link_ = Link::Connected;
}

std::optional<Clock::time_point> Station::deadline() const {
    if (link_ == Link::Joining) return due_;
    return std::nullopt;
}

void Station::scan(const std::vector<Network> &networks) {
    scanList_.clear();
    if (!config.radioOn) return;
    for (const auto &net : networks)
        if (heard(net)) scanList_.push_back(net);
}

const Network *Station::joined(const std::vector<Network> &networks) const {
    return link_ == Link::Connected ? find(networks) : nullptr;
}

} // namespace wlandrv
