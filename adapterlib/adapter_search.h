// Finding the one adapter the driver serves, below the network class key of the
// running system, and the hardware variant its device identifier names.
#pragma once

#include <cstdint>
#include <string_view>

namespace taminab {

// Searches the class key; on success the adapter object holds the open handle, the
// key path and the registry information, found is 1, and the MatchingDeviceId text
// of the state is updated. Returns whether an adapter was accepted.
bool SearchAdapter();

// 4 for device part "dev_0013", 2 for "dev_0012", 1 for anything else.
uint8_t HardwareVariantOf(std::string_view matchingDeviceId);

} // namespace taminab
