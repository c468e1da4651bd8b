#include "ndis_records.h"

#include <algorithm>
#include <cstring>

namespace wlandrv {

namespace {

// Channel mode codes in the upper half of the status block's channel word.
constexpr uint32_t kMode24 = 0x0A00, kMode5 = 0x1400, kMode5Turbo = 0x1500;

// NDIS_WLAN_BSSID field offsets.
enum : size_t {
    kLength = 0,
    kMac = 4,
    kSsidLength = 12,
    kSsid = 16,
    kPrivacy = 48,
    kRssi = 52,
    kNetworkType = 56,
    kConfigLength = 60,
    kBeacon = 64,
    kDsConfig = 72,
    kInfrastructure = 92,
    kRates = 96,
};
// Status block offsets.
enum : size_t { kSignal = 96, kChannelWord = 132, kBssid = 148, kAdhoc = 192, kVendorStatus = 208 };

// Copies the value in the byte order of the host.
void put32(uint8_t *at, uint32_t v) { std::memcpy(at, &v, 4); }

uint32_t networkType(const Network &net)
{
    if (net.fiveGhz())
        return 2;                // OFDM 5 GHz
    return net.ofdm24() ? 3 : 1; // OFDM 2.4 GHz : DSSS
}

} // namespace

// A reading of -70 dBm gives 50; -10 would give 110 and is cut to 100, and -130 gives 0.
uint8_t signalPercent(int32_t rssiDbm) { return static_cast<uint8_t>(std::clamp(rssiDbm + 120, 0, 100)); }

std::vector<uint8_t> statusBlock(const Network *net, bool turbo, bool radioOn, bool linkUp)
{
    std::vector<uint8_t> b(kStatusBlockSize, 0);
    // Written before the early return, so a block without a network still tells whether the radio
    // is on. Bit 0 is the radio, bit 1 an established link.
    put32(&b[kVendorStatus], (radioOn ? 1u : 0u) | (net && linkUp ? 2u : 0u));
    if (!net)
        return b;
    // The block holds half the survey level, 0 to 50: -70 dBm is stored as 25.
    b[kSignal] = signalPercent(net->rssiDbm) / 2;
    const uint32_t mode = !net->fiveGhz() ? kMode24 : (turbo && net->turbo()) ? kMode5Turbo : kMode5;
    // The frequency fills the lower half and the mode the upper: 2437 MHz gives 0x0A000985.
    put32(&b[kChannelWord], net->frequencyMhz | (mode << 16));
    std::memcpy(&b[kBssid], net->bssid.data(), 6);
    put32(&b[kAdhoc], net->adhoc ? 1 : 0);
    return b;
}

std::vector<uint8_t> bssidList(const std::vector<Network> &networks)
{
    std::vector<uint8_t> out(4 + networks.size() * kBssidRecordSize, 0);
    put32(out.data(), static_cast<uint32_t>(networks.size()));
    uint8_t *r = out.data() + 4;
    for (const auto &net : networks) {
        put32(r + kLength, kBssidRecordSize);
        std::memcpy(r + kMac, net.bssid.data(), 6);
        // A hidden network keeps its record, with a name length of zero and no name bytes.
        if (!net.hidden) {
            const size_t n = std::min<size_t>(net.ssid.size(), 32);
            put32(r + kSsidLength, static_cast<uint32_t>(n));
            // NOLINTNEXTLINE(bugprone-not-null-terminated-result): counted by kSsidLength
            std::memcpy(r + kSsid, net.ssid.data(), n);
        }
        put32(r + kPrivacy, net.privacy() ? 1 : 0);
        put32(r + kRssi, static_cast<uint32_t>(net.rssiDbm));
        put32(r + kNetworkType, networkType(net));
        put32(r + kConfigLength, 32);
        put32(r + kBeacon, net.beaconPeriod);
        // The record holds kHz: 2437 MHz becomes 2437000.
        put32(r + kDsConfig, net.frequencyMhz * 1000);
        put32(r + kInfrastructure, net.adhoc ? 0 : 1);
        // The rate field ends the record with 8 bytes; further rates are dropped and unused bytes
        // stay zero.
        std::memcpy(r + kRates, net.rates.data(), std::min<size_t>(net.rates.size(), 8));
        r += kBssidRecordSize;
    }
    return out;
}

} // namespace wlandrv
