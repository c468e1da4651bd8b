#include "radio.h"

#include "wlan_records.h"

namespace wlandrv {

bool heard(const Network &net) { return net.rssiDbm > kHearingFloorDbm; }

uint16_t usableBands(const StationConfig &config, int variant)
{
    return static_cast<uint16_t>(config.netBand & (variant == 2 ? 0x7 : 0xF));
}

namespace {

bool bandAllowed(const StationConfig &config, int variant, const Network &net)
{
    const uint16_t bands = usableBands(config, variant);
    if (net.fiveGhz())
        return (bands & 0x3) != 0 && (!net.turbo() || config.turbo);
    return (bands & (net.ofdm24() ? 0x8 : 0x4)) != 0;
}

bool privacyMatches(const StationConfig &config, const Network &net)
{
    if (net.privacy() != config.wepEnabled)
        return false;
    return !net.privacy() || (config.txKey < 4 && config.keys[config.txKey] == net.wepKey);
}

// Every rule but privacy.
bool reachable(const StationConfig &config, int variant, const Network &net)
{
    if (!config.radioOn || !heard(net))
        return false;
    if (config.ssid.empty() ? net.hidden : config.ssid != net.ssid)
        return false;
    if (net.adhoc == config.infrastructure)
        return false;
    if (config.bssid != Mac{} && config.bssid != net.bssid)
        return false;
    if (net.adhoc && config.adhocFrequency != 0 && config.adhocFrequency != net.frequencyMhz)
        return false;
    return bandAllowed(config, variant, net);
}

template <class Rule>
const Network *strongest(const std::vector<Network> &networks, Rule rule)
{
    const Network *best = nullptr;
    for (const auto &net : networks)
        if (rule(net) && (!best || net.rssiDbm > best->rssiDbm))
            best = &net;
    return best;
}

bool refusesKey(const StationConfig &config, int variant, const Network &net)
{
    return !config.ssid.empty() && config.wepEnabled && net.privacy() && reachable(config, variant, net) &&
           !privacyMatches(config, net);
}

} // namespace

uint32_t scanningJoinReason(const StationConfig &config, int variant, const std::vector<Network> &networks)
{
    if (config.ssid.empty() || !config.radioOn)
        return WLAN_JOIN_REASON_NONE;
    for (const auto &net : networks)
        if (reachable(config, variant, net))
            return WLAN_JOIN_REASON_KEY_REFUSED; // heard, but privacy does not match
    return WLAN_JOIN_REASON_NETWORK_NOT_FOUND;
}

bool networkMatches(const StationConfig &config, int variant, const Network &net)
{
    return reachable(config, variant, net) && privacyMatches(config, net);
}

const Network *chooseNetwork(const StationConfig &config, int variant, const std::vector<Network> &networks)
{
    return strongest(networks, [&](const Network &net) { return networkMatches(config, variant, net); });
}

const Network *chooseKeyRefusingNetwork(const StationConfig &config, int variant, const std::vector<Network> &networks)
{
    return strongest(networks, [&](const Network &net) { return refusesKey(config, variant, net); });
}

} // namespace wlandrv
