// The association rules: which network a station with a given configuration joins.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scenario.h"

namespace wlandrv {

// Networks at or below this level are not heard at all.
constexpr int32_t kHearingFloorDbm = -96;

struct StationConfig {
    bool infrastructure = true;
    std::string ssid;      // empty: any network that announces its name
    Mac bssid{};           // all zero: any access point
    uint16_t netBand = 15; // 1|2: 5 GHz, 4: 802.11b, 8: 802.11g
    bool turbo = false;    // the card may use the turbo channels
    bool wepEnabled = false;
    std::array<std::vector<uint8_t>, 4> keys;
    uint32_t txKey = 0;
    uint32_t authMode = 2;
    uint8_t security = 0;   // the WLAN_SECURITY_* kind of the pass phrase; 0: none
    std::string passPhrase; // 8..63 characters, or a WPA2 key as 64 hex digits
    bool radioOn = true;
    uint32_t adhocFrequency = 0; // 0: any channel
    uint32_t powerMode = 0;
};

bool heard(const Network &net);
// The bands the card can use: the variant 2 card has no 802.11g.
uint16_t usableBands(const StationConfig &config, int variant);
bool networkMatches(const StationConfig &config, int variant, const Network &net);
// The strongest matching network, or null.
const Network *chooseNetwork(const StationConfig &config, int variant, const std::vector<Network> &networks);
// Whether the card's pass phrase opens a WPA2/WPA3-Personal network: WPA3 (SAE) takes
// the pass phrase itself, WPA2 (PSK) also its 64-hex key; a transition network is joined
// with WPA3 when the card asks for WPA3 only, else with WPA2.
bool passPhraseOpens(const StationConfig &config, const Network &net);
// The strongest network the card was told to join by name that matches in everything
// but the WEP transmit key or the pass phrase (the card keeps trying to authenticate with it), or null.
const Network *chooseKeyRefusingNetwork(const StationConfig &config, int variant, const std::vector<Network> &networks);
// Why a scanning card finds nothing to join (WLAN_JOIN_REASON_*): a network of the name
// it was told to join is heard but wants another key, or none of that name is in range;
// none when it was told to take any network.
uint32_t scanningJoinReason(const StationConfig &config, int variant, const std::vector<Network> &networks);

} // namespace wlandrv
