// A scenario with more networks in range than a survey holds: network i is named
// "Crowd-NNN", carries i in the last two bytes of its BSSID, and its signal repeats
// every 75 networks, so the strongest 101 are cut from among equals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace drvtest {

std::string CrowdedScenario(size_t networks);
std::string CrowdName(size_t index);
int32_t CrowdRssi(size_t index);

} // namespace drvtest
