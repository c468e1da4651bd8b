// How NetworkManager's view of a device and its access points maps onto what the
// adapter library expects of its card. Pure rules, no bus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "station.h"

namespace wlandrv::nm {

// NetworkManager's strength (percent) as the dBm the adapter library shows as that same
// percentage (dBm + 120): 0 % is -120 dBm, 100 % is -20 dBm, so NetworkManager's whole
// scale spans the signal words from Poor to Excellent.
int32_t dbmOfStrength(uint32_t percent);

// The device's bit rate (kbit/s) as a link speed in 100 bit/s: the fastest rate the
// adapter records know (1 to 54 Mbit/s) that is not above it; 0 for none.
uint32_t linkSpeedOfBitrate(uint32_t kbits);

// The rates an access point announces (500 kbit/s units, basic rates marked), made from
// its band and its fastest rate: 802.11a on 5 GHz, 802.11g on 2.4 GHz above 11 Mbit/s,
// 802.11b otherwise.
std::vector<uint8_t> ratesOf(uint32_t frequencyMhz, uint32_t maxBitrateKbits);

// The key an access point asks for, from its flags and WPA and RSN flags.
enum class KeyKind { None, Wep, Other };
KeyKind keyKindOf(uint32_t flags, uint32_t wpaFlags, uint32_t rsnFlags);

// The WLAN_SECURITY_* kind of an access point, from its flags and WPA and RSN flags
// (key management: PSK, SAE, 802.1X, OWE).
uint8_t securityOf(uint32_t flags, uint32_t wpaFlags, uint32_t rsnFlags);

// NMDeviceState as the card's link.
Station::Link linkOfDeviceState(uint32_t state);
// The states in which the device is on an access point (joined or getting there).
bool onAccessPoint(uint32_t state);

// NM80211Mode 1 is ad hoc; everything else shows as infrastructure.
inline bool adhocMode(uint32_t mode) { return mode == 1; }

// The ad hoc channel a frequency gives NetworkManager's "band" and "channel".
struct BandChannel {
    std::string band; // "a" or "bg"
    uint32_t channel;
};
std::optional<BandChannel> bandChannelOf(uint32_t frequencyMhz);

// Why a join failed (WLAN_JOIN_REASON_*), from the reason NetworkManager gives for the
// device's state (NMDeviceStateReason); none for reasons that are no failure (asked
// for, asleep, a newer activation).
uint32_t joinReasonOfStateReason(uint32_t stateReason);
// Why a join failed, from the name of the D-Bus error a call was answered with (empty:
// the call got no answer in time).
uint32_t joinReasonOfError(const std::string &errorName);

// Texts NetworkManager uses for addresses.
std::optional<Mac> macOfText(const std::string &text);

} // namespace wlandrv::nm
