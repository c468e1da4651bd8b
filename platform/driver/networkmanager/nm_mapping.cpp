#include "nm_mapping.h"

#include "wlan_security.h"

#include <algorithm>

#include "wlan_records.h"

namespace wlandrv::nm {

namespace {

// NMDeviceState values.
enum : uint32_t { kStateUnavailable = 20, kStatePrepare = 40, kStateNeedAuth = 60, kStateActivated = 100 };
constexpr uint32_t kApFlagPrivacy = 0x1;

// Rates in 500 kbit/s units; 0x80 marks a basic rate.
const std::vector<uint8_t> kRatesA = {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};
const std::vector<uint8_t> kRatesG = {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x18, 0x30, 0x6C};
const std::vector<uint8_t> kRatesB = {0x82, 0x84, 0x8B, 0x96};

} // namespace

int32_t dbmOfStrength(uint32_t percent) { return static_cast<int32_t>(std::min<uint32_t>(percent, 100)) - 120; }

uint32_t linkSpeedOfBitrate(uint32_t kbits)
{
    uint32_t best = 0;
    for (size_t i = 0; i < WLAN_RATE_SPEED_COUNT; ++i) {
        const uint32_t speed = WLAN_RATE_SPEEDS[i].speed; // 100 kbit/s
        // speed * 100 is in kbit/s like the argument, so an entry of 540 needs at least 54000.
        // Taking the maximum makes the table's order irrelevant.
        if (speed <= 540 && speed * 100 <= kbits)
            best = std::max(best, speed);
    }
    return best * 1000; // 100 kbit/s to 100 bit/s
}

std::vector<uint8_t> ratesOf(uint32_t frequencyMhz, uint32_t maxBitrateKbits)
{
    if (frequencyMhz >= 4900)
        return kRatesA;
    return maxBitrateKbits > 11000 ? kRatesG : kRatesB;
}

KeyKind keyKindOf(uint32_t flags, uint32_t wpaFlags, uint32_t rsnFlags)
{
    // WPA or RSN flags decide before the privacy bit is looked at, so a network with both is not
    // taken for WEP.
    if (wpaFlags != 0 || rsnFlags != 0)
        return KeyKind::Other;
    return (flags & kApFlagPrivacy) ? KeyKind::Wep : KeyKind::None;
}

uint8_t securityOf(uint32_t flags, uint32_t wpaFlags, uint32_t rsnFlags)
{
    // NM80211ApSecurityFlags' key management bits.
    constexpr uint32_t kPsk = 0x100, k8021x = 0x200, kSae = 0x400, kOwe = 0x800, kOweTransition = 0x1000;
    const uint32_t any = wpaFlags | rsnFlags;
    if (any & k8021x)
        return WLAN_SECURITY_ENTERPRISE;
    if (rsnFlags & kSae)
        return (rsnFlags & kPsk) ? WLAN_SECURITY_WPA2_WPA3 : WLAN_SECURITY_WPA3;
    if (rsnFlags & kPsk)
        return WLAN_SECURITY_WPA2;
    if (any & (kOwe | kOweTransition))
        return WLAN_SECURITY_OWE;
    if (wpaFlags & kPsk)
        return WLAN_SECURITY_WPA1;
    if (any != 0)
        return WLAN_SECURITY_ENTERPRISE; // a kind this program has no word of its own for
    return (flags & kApFlagPrivacy) ? WLAN_SECURITY_WEP : WLAN_SECURITY_OPEN;
}

Station::Link linkOfDeviceState(uint32_t state)
{
    if (state <= kStateUnavailable)
        return Station::Link::Idle; // unknown, unmanaged, no radio
    if (state == kStateActivated)
        return Station::Link::Connected;
    // This test must precede the range below, which also contains 60.
    if (state == kStateNeedAuth)
        return Station::Link::Authenticating;
    if (state >= kStatePrepare && state < kStateActivated)
        return Station::Link::Joining;
    return Station::Link::Scanning; // disconnected, deactivating, failed
}

bool onAccessPoint(uint32_t state) { return state >= kStatePrepare && state <= kStateActivated; }

uint32_t joinReasonOfStateReason(uint32_t stateReason)
{
    // NMDeviceStateReason values.
    switch (stateReason) {
    case 0:  // none
    case 2:  // now managed
    case 36: // removed
    case 37: // sleeping
    case 39: // user requested
    case 41: // connection assumed
    case 60: // new activation enqueued
        return WLAN_JOIN_REASON_NONE;
    case 7: // no secrets
    case 8: // supplicant disconnect: the key was not accepted
        return WLAN_JOIN_REASON_KEY_REFUSED;
    case 9: // supplicant configuration failed
        return WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED;
    case 11: // supplicant time-out
        return WLAN_JOIN_REASON_TIMEOUT;
    case 5:  // IP configuration unavailable
    case 6:  // IP configuration expired
    case 15: // DHCP start failed
    case 16: // DHCP error
    case 17: // DHCP failed
        return WLAN_JOIN_REASON_NO_ADDRESS;
    case 53: // SSID not found
        return WLAN_JOIN_REASON_NETWORK_NOT_FOUND;
    default:
        return WLAN_JOIN_REASON_FAILED;
    }
}

uint32_t joinReasonOfError(const std::string &errorName)
{
    const auto endsWith = [&](const std::string &tail) {
        return errorName.size() >= tail.size() &&
               errorName.compare(errorName.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (errorName.empty() || errorName == "org.freedesktop.DBus.Error.NoReply" ||
        errorName == "org.freedesktop.DBus.Error.Timeout" || errorName == "org.freedesktop.DBus.Error.TimedOut")
        return WLAN_JOIN_REASON_TIMEOUT;
    if (endsWith(".PermissionDenied") || errorName == "org.freedesktop.DBus.Error.AccessDenied" ||
        errorName == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired")
        return WLAN_JOIN_REASON_NOT_AUTHORISED;
    return WLAN_JOIN_REASON_FAILED;
}

std::optional<BandChannel> bandChannelOf(uint32_t frequencyMhz)
{
    // 2437 MHz gives (2437 - 2407) / 5 = channel 6. The upper bound stops at channel 13, and
    // frequencies off the 5 MHz grid are refused.
    if (frequencyMhz >= 2412 && frequencyMhz <= 2472 && (frequencyMhz - 2407) % 5 == 0)
        return BandChannel{"bg", (frequencyMhz - 2407) / 5};
    // Here channels count from 5000 MHz, so 5180 gives channel 36.
    if (frequencyMhz >= 5000 && frequencyMhz <= 5900 && frequencyMhz % 5 == 0)
        return BandChannel{"a", (frequencyMhz - 5000) / 5};
    return std::nullopt;
}

std::optional<Mac> macOfText(const std::string &text)
{
    Mac mac;
    if (!parseMac(text, &mac))
        return std::nullopt;
    return mac;
}

} // namespace wlandrv::nm
