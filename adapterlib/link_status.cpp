#include "link_status.h"

#include <cstring>

#include "byte_fields.h"
#include "oids.h"
#include "request_path.h"

namespace taminab {

namespace {

struct QualityStep {
    int32_t thresholdDbm;
    uint8_t percent;
};
// Thresholds must fall from entry to entry, because the search stops at the first one the reading
// reaches.
constexpr QualityStep kQualityTable[] = {
    {-9, 100}, {-40, 90}, {-45, 80}, {-50, 70}, {-60, 60}, {-65, 50},
    {-70, 40}, {-73, 30}, {-76, 20}, {-80, 10}, {-88, 10}, {-90, 0},
};
constexpr size_t kQualitySteps = sizeof kQualityTable / sizeof kQualityTable[0];

constexpr uint32_t kMode24GHz = 0x0A00;
constexpr uint32_t kMode5GHz = 0x1400;
constexpr uint32_t kMode5GHzTurbo = 0x1500;

bool IsOfdmRate(uint8_t rate)
{
    switch (rate) {
    case 6:
    case 9:
    case 12:
    case 18:
    case 24:
    case 36:
    case 48:
    case 54:
        return true;
    default:
        return false;
    }
}

// 3 (802.11g) when the supported rates hold an OFDM rate before anything ends the look.
uint16_t BandOf24GHzRates()
{
    // Zeroed, so bytes a short answer leaves unfilled match no OFDM rate.
    uint8_t rates[kSupportedRatesSize] = {};
    if (!Query(oid::kSupportedRates, rates, sizeof rates))
        return WLAN_STATUS_BAND_B;
    for (uint8_t rate : rates)
        if (IsOfdmRate(rate & 0x7F))
            return WLAN_STATUS_BAND_G;
    return WLAN_STATUS_BAND_B;
}

} // namespace

uint8_t LinkQualityOfRssi(int32_t rssi)
{
    // Compared as unsigned 32-bit numbers: the natural order for negative readings,
    // and a reading of 0 or more lies below every threshold.
    const uint32_t reading = static_cast<uint32_t>(rssi);
    // The percentage comes from the entry before the one reached: -62 first reaches -65, so it
    // gets the 60 of the -60 step. Above -9 there is no earlier entry and the first gives 100;
    // below -90 nothing matches and the result is 0.
    for (size_t i = 0; i < kQualitySteps; ++i)
        if (static_cast<uint32_t>(kQualityTable[i].thresholdDbm) <= reading)
            return kQualityTable[i == 0 ? 0 : i - 1].percent;
    return 0;
}

void FillConnectedStatus(const uint8_t *vendorStatus, bool turbo, WLAN_Info *status)
{
    const uint32_t channelWord = ReadU32(vendorStatus, kChannelWordOffset);
    const uint32_t mode5GHz = turbo ? kMode5GHzTurbo : kMode5GHz;
    uint32_t baseMhz = 5180;
    uint32_t firstChannel = 36;
    uint32_t modeCode = mode5GHz;
    uint16_t band = WLAN_STATUS_BAND_A;
    if (static_cast<int32_t>(channelWord - (mode5GHz << 16)) <= 0) {
        baseMhz = 2412;
        firstChannel = 1;
        modeCode = kMode24GHz;
        band = BandOf24GHzRates();
    }
    if (turbo)
        band |= WLAN_STATUS_TURBO_BIT;
    status->NetBand = band;
    status->Channel = static_cast<uint8_t>(firstChannel + ((channelWord - (modeCode << 16) - baseMhz) % 65536) / 5);
    status->Frequency = static_cast<uint16_t>(channelWord);
    if (WLAN_Is6GHzFrequency(status->Frequency)) {
        status->NetBand = WLAN_STATUS_BAND_6GHZ;
        status->Channel = WLAN_ChannelOf6GHzFrequency(status->Frequency);
    }

    status->OperatingModeID = ReadU32(vendorStatus, kAdHocWordOffset) == 0 ? WLAN_MODE_INFRASTRUCTURE : WLAN_MODE_ADHOC;
    std::memcpy(status->BSSID, vendorStatus + kBssidOffset, sizeof status->BSSID);

    uint32_t rssi = 0;
    status->LinkQuality = QueryU32(oid::kRssi, &rssi) ? LinkQualityOfRssi(static_cast<int32_t>(rssi)) : 0;

    const uint8_t signal = static_cast<uint8_t>(vendorStatus[kSignalLevelOffset] * 2);
    status->SignalStrength = signal > 100 ? 100 : signal;

    uint8_t ssid[kSsidAnswerSize] = {};
    if (Query(oid::kSsid, ssid, sizeof ssid)) {
        std::memcpy(status->SSID, ssid + 4, WLAN_SSID_MAX);
        // The length word comes from the driver; the record never claims more than 32.
        status->SSID_length = ssid[0] > WLAN_SSID_MAX ? WLAN_SSID_MAX : ssid[0];
    }
}

} // namespace taminab
