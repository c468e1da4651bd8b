// Request identifiers the library sends to the adapter's driver.
#pragma once

#include <cstdint>

#include "wlan_records.h"

namespace taminab::oid {

inline constexpr uint32_t kVendorDriverVersion = 0x00010116; // OID_GEN_VENDOR_DRIVER_VERSION
inline constexpr uint32_t kLinkSpeed = 0x00010107;           // OID_GEN_LINK_SPEED, 100 bit/s
inline constexpr uint32_t kMediaConnectStatus = 0x00010114;  // 0 = connected
inline constexpr uint32_t kCurrentAddress = 0x01010102;
inline constexpr uint32_t kBssid = 0x0D010101;
inline constexpr uint32_t kSsid = 0x0D010102;
inline constexpr uint32_t kInfrastructureMode = 0x0D010108;
inline constexpr uint32_t kAddWep = 0x0D010113;
inline constexpr uint32_t kDisassociate = 0x0D010115;
inline constexpr uint32_t kAuthenticationMode = 0x0D010118;
inline constexpr uint32_t kBssidListScan = 0x0D01011A;
inline constexpr uint32_t kWepStatus = 0x0D01011B;
inline constexpr uint32_t kRssi = 0x0D010206;
inline constexpr uint32_t kSupportedRates = 0x0D01020E;
inline constexpr uint32_t kBssidList = 0x0D010217;
inline constexpr uint32_t kTurboSwitch = 0xFF000014;
inline constexpr uint32_t kPrivacyState = 0xFF00001A;
inline constexpr uint32_t kAdapterProbe = 0xFF00001C;
inline constexpr uint32_t kVendorStatus = 0xFF100004;
inline constexpr uint32_t kRadioSwitch = 0xFF300000;
inline constexpr uint32_t kDriverState = 0xFFF0000B;
inline constexpr uint32_t kJoinReason = WLAN_OID_JOIN_REASON; // extension

} // namespace taminab::oid
