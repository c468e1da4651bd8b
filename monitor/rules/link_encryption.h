// Which settings the Link page's encryption word comes from: a device whose settings
// live in the driver's own key is read there, any other through the library's
// driver settings record.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "wlan_records.h"

namespace monitor::link {

// WLAN_Device::SettingsKind of a device whose settings are the driver key's own values.
inline constexpr uint8_t kSettingsFromDriverKey = 2;

// A value of the driver key as its text (RegistryValueText); nullopt when unreadable.
using DriverValueReader =
    std::function<std::optional<std::string>(const std::string &keyPath, const std::string &valueName)>;
// The encryption level of the library's driver settings record; nullopt when it fails.
using DriverRecordLevel = std::function<std::optional<int>()>;

// The level EncryptionWord takes (kEncryptionUnknown when nothing could be read).
int LinkEncryptionLevel(const WLAN_Device &device, const DriverValueReader &readValue,
                        const DriverRecordLevel &recordLevel);

} // namespace monitor::link
