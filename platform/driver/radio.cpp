#include "radio.h"

#include <cctype>

#include "pre_shared_key.h"
#include "wlan_security.h"

namespace wlandrv {

bool heard(const Network &net) { return net.rssiDbm > kHearingFloorDbm; }

uint16_t usableBands(const StationConfig &config, int variant)
{
    // A netBand of 15 becomes 7 for variant 2, and 8 alone becomes 0, which bandAllowed() accepts
    // for no network.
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

bool sameHex(const std::string &a, const std::string &b)
{
    if (a.size() != b.size() || a.empty())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool privacyMatches(const StationConfig &config, const Network &net)
{
    if (WLAN_SecurityUsesPassPhrase(net.security()))
        return !config.wepEnabled && passPhraseOpens(config, net);
    if (config.security != 0 || net.wpa != 0)
        return false; // a pass phrase opens no WEP or open network; other kinds stay closed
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
    // The flags have opposite senses, so equal values mean the modes differ.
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
    // On equal signal the earlier network wins.
    for (const auto &net : networks)
        if (rule(net) && (!best || net.rssiDbm > best->rssiDbm))
            best = &net;
    return best;
}

bool refusesKey(const StationConfig &config, int variant, const Network &net)
{
    const bool keyed = config.wepEnabled || config.security != 0;
    return !config.ssid.empty() && keyed && net.privacy() && reachable(config, variant, net) &&
           !privacyMatches(config, net);
}

} // namespace

bool passPhraseOpens(const StationConfig &config, const Network &net)
{
    const uint8_t kind = net.security();
    const bool wantsWpa3 = config.security == WLAN_SECURITY_WPA3;
    const bool wantsWpa2 = config.security == WLAN_SECURITY_WPA2;
    if (!WLAN_SecurityUsesPassPhrase(config.security) || (kind == WLAN_SECURITY_WPA3 && wantsWpa2) ||
        (kind == WLAN_SECURITY_WPA2 && wantsWpa3))
        return false;
    if (config.passPhrase.empty())
        return false;
    if (config.passPhrase == net.passphrase)
        return true;
    const bool sae = kind == WLAN_SECURITY_WPA3 || wantsWpa3;
    return !sae && WLAN_IsPreSharedKeyHex(config.passPhrase.data(), config.passPhrase.size()) &&
           sameHex(config.passPhrase, preSharedKeyHex(net.passphrase, net.ssid));
}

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
