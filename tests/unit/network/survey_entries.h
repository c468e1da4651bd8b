// Building survey and status records for the tests.
#pragma once

#include <cstdint>
#include <string>

#include "wlan_records.h"

struct EntrySpec {
    std::string name;
    uint8_t signal = 50;
    uint8_t bssidLast = 1; // BSSID 00-0C-41-12-34-<bssidLast>
    bool infrastructure = true;
    bool privacy = false;
    uint8_t band = 0;
    uint8_t channel = 6;
};

WLAN_Survey_Entry MakeEntry(const EntrySpec &spec);

// A ready link to the network of spec (signal as SignalStrength, band as NetBand).
WLAN_Info MakeStatus(const EntrySpec &spec, uint8_t stationState = WLAN_STATION_STATE_READY);
