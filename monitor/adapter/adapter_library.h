// The adapter library, loaded at run time by device type, and the 21 entry points
// the Adapter calls through (nothing else in the monitor sees them), with the
// extensions it binds when the library has them.
#pragma once

#include <string>
#include <vector>

#include "taminab.h"

namespace monitor {

// The exports the monitor binds, in binding order.
// clang-format off
#define MONITOR_ADAPTER_ENTRY_POINTS(X)                                                              \
    X(WLAN_Set_Config) X(WLAN_Set_WEP_Config) X(WLAN_Get_Info) X(WLAN_Get_WEP_Info)                  \
    X(WLAN_Get_Site_Survey) X(WLAN_Read_ProfileList) X(WLAN_Write_ProfileList)                       \
    X(WLAN_Read_Setting_From_Registry) X(WLAN_Read_Setting_From_ProfileRegistry)                     \
    X(WLAN_Read_Setting_From_ProfileRegistry_Ex) X(WLAN_Read_Setting_From_DriverRegistry)            \
    X(WLAN_Write_Setting_To_Registry) X(WLAN_Write_Setting_To_ProfileRegistry)                       \
    X(WLAN_Write_Setting_To_ProfileRegistry_Ex) X(WLAN_Write_Setting_To_DriverRegistry)              \
    X(WLAN_Get_Version_Info) X(WLAN_Get_Mac_Info) X(WLAN_Get_Link_Speed) X(WLAN_DLL_Initialize)      \
    X(WLAN_Open_Adapter) X(WLAN_Close_Adapter)
// Extensions: bound when the library has them; a library without them binds all the same,
// their entries stay null and the monitor does as before.
#define MONITOR_ADAPTER_OPTIONAL_ENTRY_POINTS(X)                                                     \
    X(WLAN_Disconnect) X(WLAN_Get_Join_Reason) X(WLAN_Update_ProfileList)                            \
    X(WLAN_Get_Survey_Security) X(WLAN_Get_Link_Security) X(WLAN_Set_Pass_Phrase)                    \
    X(WLAN_Read_Pass_Phrase_From_Registry) X(WLAN_Write_Pass_Phrase_To_Registry)
// clang-format on

struct AdapterEntryPoints {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression
#define MONITOR_ENTRY_FIELD(name) decltype(&::name) name = nullptr;
    MONITOR_ADAPTER_ENTRY_POINTS(MONITOR_ENTRY_FIELD)
    MONITOR_ADAPTER_OPTIONAL_ENTRY_POINTS(MONITOR_ENTRY_FIELD)
#undef MONITOR_ENTRY_FIELD
};

// File of a device type ("" when the type has none).
std::string AdapterLibraryFile(int deviceType);

class AdapterLibrary {
public:
    // Folders searched in order; "" stands for the system's library search path.
    explicit AdapterLibrary(std::vector<std::string> searchFolders);

    // Loads the library of the device type and binds the entry points. A library that
    // lacks any of them counts as not loadable, so no call goes through an empty entry;
    // an optional one it lacks stays empty.
    // The library is never unloaded.
    bool BindAdapterLibrary(int deviceType);

    bool bound() const { return bound_; }
    const AdapterEntryPoints &entry() const { return entry_; }

private:
    std::vector<std::string> searchFolders_;
    AdapterEntryPoints entry_;
    bool bound_ = false;
};

} // namespace monitor
