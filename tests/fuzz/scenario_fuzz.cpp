// Scenario files as `wlandrv serve --scenario` and `wlandrv ctl load` read them.
#include <cstdint>
#include <string>

#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    wlandrv::Scenario scenario;
    std::string error;
    wlandrv::parseScenario(text, &scenario, &error);
    return 0;
}
