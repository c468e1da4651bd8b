// The byte layouts the card answers with: the vendor status block and the
// standard NDIS_WLAN_BSSID list.
#pragma once

#include <cstdint>
#include <vector>

#include "scenario.h"

namespace wlandrv {

constexpr uint32_t kStatusBlockSize = 272;
constexpr uint32_t kBssidRecordSize = 104;

// Survey signal level of a reading: dBm + 120, within 0..100.
uint8_t signalPercent(int32_t rssiDbm);

// Vendor status block naming a network (null: none); linkUp: joined, not still
// trying to get in.
std::vector<uint8_t> statusBlock(const Network *net, bool turbo, bool radioOn, bool linkUp = true);

// u32 count, then one 104-byte record per network.
std::vector<uint8_t> bssidList(const std::vector<Network> &networks);

} // namespace wlandrv
