/*
 * Chooses the source of the encryption level by the device's SettingsKind and calls only the
 * reader belonging to that source.
 */
#include "rules/link_encryption.h"

#include "rules/link_texts.h"
#include "rules/record_text.h"

namespace monitor::link {

int LinkEncryptionLevel(const WLAN_Device &device, const DriverValueReader &readValue,
                        const DriverRecordLevel &recordLevel)
{
    if (device.SettingsKind == kSettingsFromDriverKey) {
        const std::string key = TextOfField(device.cRegistryPath);
        return EncryptionLevelFromDriverValues(readValue(key, "privacyInvoked"), readValue(key, "keyLength0"));
    }
    // A failed record read turns into kEncryptionUnknown here.
    return recordLevel().value_or(kEncryptionUnknown);
}

} // namespace monitor::link
