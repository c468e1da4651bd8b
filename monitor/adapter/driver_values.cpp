/*
 * Reads one value under the local-machine root into a fixed buffer and turns its type and bytes
 * into text, giving nullopt when either the key check or the query fails.
 */
#include "adapter/driver_values.h"

#include <cstdint>

#include "registry_store.h"
#include "rules/link_texts.h"

namespace monitor {

std::optional<std::string> ReadDriverValue(const std::string &keyPath, const std::string &valueName)
{
    constexpr uint32_t kBufferSize = 260;
    wlanreg::Store &store = wlanreg::Store::process();
    if (store.keyExists(wlanreg::Root::LocalMachine, keyPath) != wlanreg::ERROR_SUCCESS)
        return std::nullopt;
    uint8_t buffer[kBufferSize] = {};
    // Passed by address with the buffer's capacity, then used as the length of the data.
    uint32_t size = kBufferSize;
    uint32_t type = 0;
    if (store.queryValue(wlanreg::Root::LocalMachine, keyPath, valueName, &type, buffer, &size) !=
        wlanreg::ERROR_SUCCESS)
        return std::nullopt;
    return link::RegistryValueText(type, buffer, size);
}

} // namespace monitor
