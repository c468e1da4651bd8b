// The wireless band of a profile as its pages show it, from the low byte of NetBand.
#pragma once

#include <cstdint>

#include "wlan_records.h"

namespace monitor {

enum class BandChoice { Both, FiveGigahertz, TwoFourGigahertz };

inline BandChoice BandChoiceOf(uint16_t netBand)
{
    switch (netBand & 0xFF) {
    case WLAN_BAND_A:
    case WLAN_BANDS_5GHZ_ONLY:
        return BandChoice::FiveGigahertz;
    case WLAN_BAND_B:
    case WLAN_BAND_G:
    case WLAN_BANDS_24GHZ_ONLY:
        return BandChoice::TwoFourGigahertz;
    default:
        return BandChoice::Both;
    }
}

} // namespace monitor
