/*
 * Reads a registry value into a buffer of the caller's size, so a value that does not fit fails
 * like a missing one. The text form builds on the raw one and trims the result.
 */
#include "raw_registry_value.h"

#include <vector>

namespace taminab {

std::optional<std::string> ReadRawValue(wlanreg::Root root, const std::string &key, const std::string &name,
                                        size_t capacity)
{
    std::vector<char> buffer(capacity);
    // Goes in as the room available and comes back as the byte count used for the result.
    uint32_t size = static_cast<uint32_t>(capacity);
    if (wlanreg::Store::process().queryValue(root, key, name, nullptr, buffer.data(), &size) != wlanreg::ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer.data(), size);
}

std::optional<std::string> ReadRawText(wlanreg::Root root, const std::string &key, const std::string &name,
                                       size_t capacity)
{
    std::optional<std::string> value = ReadRawValue(root, key, name, capacity);
    // A text stored without a terminator keeps its full length.
    if (value)
        value->resize(value->find('\0') == std::string::npos ? value->size() : value->find('\0'));
    return value;
}

} // namespace taminab
