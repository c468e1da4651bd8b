// The registry exports: the profile list and the profile settings of the adapter key.
#include <cstring>
#include <string>

#include "export.h"
#include "library_state.h"
#include "profile_list_read.h"
#include "registry_profile.h"
#include "reg_text.h"
#include "registry_settings.h"
#include "registry_store.h"
#include "text_copy.h"

namespace {

// The value of the predefined HKEY_LOCAL_MACHINE handle.
constexpr uint32_t kLocalMachine = 0x80000002u;
// Callers read the list into 260 bytes at least; a longer text could never be read back.
constexpr size_t kProfileListMax = 260;

} // namespace

// Nothing is opened: the caller gets the constant root handle, and WLAN_Close_Registry accordingly
// has nothing to release.
TAMINAB_EXPORT uint32_t WLAN_Open_Registry(void) { return kLocalMachine; }

TAMINAB_EXPORT uint32_t WLAN_Close_Registry(void) { return kLocalMachine; }

TAMINAB_EXPORT uint8_t WLAN_Read_ProfileList(char *buffer260)
{
    if (buffer260 == nullptr)
        return 0;
    // Leaves an empty string when no list can be read. The function returns 1 in that case too, so
    // callers tell a missing list by the empty text.
    std::memset(buffer260, 0, 4);
    if (const auto text = taminab::ReadProfileListText(kProfileListMax))
        taminab::CopyText(buffer260, kProfileListMax, *text);
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Write_ProfileList(const char *text)
{
    // strnlen looks at no more than 260 bytes, so an unterminated text is refused without reading
    // on. 259 characters pass, since the terminator needs the last byte; 260 do not.
    if (text == nullptr || strnlen(text, kProfileListMax) >= kProfileListMax)
        return 0;
    // The list goes below the key of the opened adapter, whose path is filled in by
    // WLAN_Open_Adapter, so a successful open has to come first.
    return taminab::WriteRegistryText(taminab::AdapterKeyPath(), taminab::kProfileListValue, text);
}

TAMINAB_EXPORT uint8_t WLAN_Update_ProfileList(WLAN_ProfileListChange change, void *context)
{
    if (change == nullptr)
        return 0;
    const long result = wlanreg::Store::process().updateValue(
        wlanreg::Root::LocalMachine, taminab::AdapterKeyPath(), taminab::kProfileListValue,
        [&](const wlanreg::Value *stored) -> std::optional<wlanreg::Value> {
            char next[kProfileListMax] = {};
            const std::string text = stored ? taminab::ProfileListTextOf(*stored, kProfileListMax).value_or("") : "";
            if (!change(text.c_str(), next, sizeof next, context) || strnlen(next, sizeof next) >= sizeof next)
                return std::nullopt;
            return wlanreg::Value{"", wlanreg::REG_SZ, wlanreg::textValueData(next)};
        });
    return result == wlanreg::ERROR_SUCCESS;
}

TAMINAB_EXPORT uint8_t WLAN_Read_Setting_From_Registry(WLAN_Profile *profile, int32_t mode)
{
    // The null test short-circuits, so the settings code only ever gets a real record. The mode is
    // handed on unchecked.
    return profile != nullptr && taminab::ReadProfileSettings(profile, mode);
}

TAMINAB_EXPORT uint8_t WLAN_Write_Setting_To_Registry(const WLAN_Profile *profile, int32_t mode)
{
    return profile != nullptr && taminab::WriteProfileSettings(*profile, mode);
}

TAMINAB_EXPORT uint8_t WLAN_Read_Setting_From_ProfileRegistry(WLAN_Profile *profile)
{
    // Fixes the mode and leaves the null check to the general function; the other three wrappers
    // for WLAN_Profile work the same way.
    return WLAN_Read_Setting_From_Registry(profile, taminab::kProfileRegistryMode);
}

TAMINAB_EXPORT uint8_t WLAN_Read_Setting_From_DriverRegistry(WLAN_Profile *profile)
{
    return WLAN_Read_Setting_From_Registry(profile, taminab::kDriverRegistryMode);
}

TAMINAB_EXPORT uint8_t WLAN_Read_Setting_From_ProfileRegistry_Ex(WLAN_Profile_Ex *profile)
{
    // The extended record has its own reader without a mode, so the null check is made here.
    return profile != nullptr && taminab::ReadProfileExSettings(profile);
}

TAMINAB_EXPORT uint8_t WLAN_Write_Setting_To_ProfileRegistry(const WLAN_Profile *profile)
{
    return WLAN_Write_Setting_To_Registry(profile, taminab::kProfileRegistryMode);
}

TAMINAB_EXPORT uint8_t WLAN_Write_Setting_To_DriverRegistry(const WLAN_Profile *profile)
{
    return WLAN_Write_Setting_To_Registry(profile, taminab::kDriverRegistryMode);
}

TAMINAB_EXPORT uint8_t WLAN_Write_Setting_To_ProfileRegistry_Ex(const WLAN_Profile_Ex *profile)
{
    return profile != nullptr && taminab::WriteProfileExSettings(*profile);
}
