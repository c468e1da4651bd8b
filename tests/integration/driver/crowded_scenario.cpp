/*
 * Builds scenario text line by line, deriving each network's name and signal from its index alone
 * so that tests can recompute them.
 */
#include "crowded_scenario.h"

#include <cstdio>

namespace drvtest {

std::string CrowdName(size_t index)
{
    char name[16];
    std::snprintf(name, sizeof name, "Crowd-%03zu", index);
    return name;
}

// 37 and 75 share no factor, so 75 successive indexes take each level from -21 to -95 once: index
// 2 gives 74, so -95.
int32_t CrowdRssi(size_t index) { return -21 - static_cast<int32_t>(index * 37 % 75); }

std::string CrowdedScenario(size_t networks)
{
    std::string text = "card variant=4\ntcpip dhcp\n";
    for (size_t i = 0; i < networks; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "network %s bssid=00:0C:41:C0:%02zX:%02zX channel=%d rssi=%d\n",
                      CrowdName(i).c_str(), i >> 8, i & 0xFF, i % 2 == 0 ? 6 : 44, CrowdRssi(i));
        text += line;
    }
    return text;
}

} // namespace drvtest
