// Turning the driver's vendor status block and readings into the connected part of
// a status record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wlan_records.h"

namespace taminab {

// A station not connected for this long since the last connection event is out of range.
inline constexpr uint32_t kOutOfRangeMs = 15000;

// Byte offsets in the vendor status block.
inline constexpr size_t kSignalLevelOffset = 96;
inline constexpr size_t kChannelWordOffset = 132;
inline constexpr size_t kBssidOffset = 148;
inline constexpr size_t kAdHocWordOffset = 192;
inline constexpr size_t kVendorStatusWordOffset = 208;

// Buffers of the connected station's queries.
inline constexpr uint32_t kSupportedRatesSize = 8;
inline constexpr uint32_t kSsidAnswerSize = 36;

// Link quality in percent for an RSSI reading in dBm.
uint8_t LinkQualityOfRssi(int32_t rssi);

// Fills band, channel, frequency, mode, BSSID, link quality, signal and SSID of a
// connected station, querying the rates, RSSI and SSID it needs.
void FillConnectedStatus(const uint8_t *vendorStatus, bool turbo, WLAN_Info *status);

} // namespace taminab
