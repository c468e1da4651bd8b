// Values of the driver's own registry key, read straight from the store.
#pragma once

#include <optional>
#include <string>

namespace monitor {

// The value as its text (RegistryValueText); nullopt when the key or value cannot be read.
std::optional<std::string> ReadDriverValue(const std::string &keyPath, const std::string &valueName);

} // namespace monitor
