// Profiles in the settings store: the driver registry (the adapter key, read by the
// driver when the card starts) and the profile registry (one key per profile name).
#pragma once

#include <cstdint>

#include "wlan_records.h"

namespace taminab {

// Mode 1 is the driver registry; every other mode the profile registry.
inline constexpr int32_t kDriverRegistryMode = 1;
inline constexpr int32_t kProfileRegistryMode = 0;

// Reads the adapter's selected names, then the settings of the target. False (with no
// target value read) when a profile is named by an empty or unusable name.
bool ReadProfileSettings(WLAN_Profile *profile, int32_t mode);
// Writes the settings to the target. False when the profile name is empty or unusable
// (nothing written) or a value could not be stored.
bool WriteProfileSettings(const WLAN_Profile &profile, int32_t mode);

// The profile registry with the TCP/IP and profile-mode values; a failed read leaves
// the record unchanged.
bool ReadProfileExSettings(WLAN_Profile_Ex *profile);
bool WriteProfileExSettings(const WLAN_Profile_Ex &profile);

} // namespace taminab
