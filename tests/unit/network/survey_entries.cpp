/*
 * Turns an EntrySpec into zero-filled records for the tests: MakeEntry gives a survey entry and
 * MakeStatus a link status. Both call FillCommon for the name, address and channel, which works
 * because those fields have the same names in both record types.
 */
#include "survey_entries.h"

#include <algorithm>
#include <cstring>

namespace {

template <typename Record>
void FillCommon(Record &record, const EntrySpec &spec)
{
    // A name longer than WLAN_SSID_MAX is cut. Zero bytes inside it are kept, as the length comes
    // from the string.
    const size_t n = std::min<size_t>(spec.name.size(), WLAN_SSID_MAX);
    std::memcpy(record.SSID, spec.name.data(), n);
    record.SSID_length = static_cast<uint8_t>(n);
    const uint8_t bssid[6] = {0x00, 0x0C, 0x41, 0x12, 0x34, spec.bssidLast};
    std::memcpy(record.BSSID, bssid, sizeof bssid);
    record.Channel = spec.channel;
}

} // namespace

WLAN_Survey_Entry MakeEntry(const EntrySpec &spec)
{
    WLAN_Survey_Entry entry{};
    FillCommon(entry, spec);
    entry.Signal = spec.signal;
    entry.Infrastructure = spec.infrastructure ? 1 : 0;
    entry.Privacy = spec.privacy ? 1 : 0;
    entry.Band = spec.band;
    entry.BeaconPeriod = 100;
    return entry;
}

WLAN_Info MakeStatus(const EntrySpec &spec, uint8_t stationState)
{
    WLAN_Info info{};
    FillCommon(info, spec);
    info.SignalStrength = spec.signal;
    info.OperatingModeID = spec.infrastructure ? WLAN_MODE_INFRASTRUCTURE : WLAN_MODE_ADHOC;
    info.NetBand = spec.band;
    info.StationState = stationState;
    return info;
}
