// Adapter exports: initialisation, opening and closing the one adapter.
#include <cstring>

#include "adapter_search.h"
#include "emulated_windows.h"
#include "export.h"
#include "library_state.h"
#include "text_copy.h"

using namespace taminab;

TAMINAB_EXPORT uint8_t WLAN_DLL_Initialize(void *fourBytes)
{
    // A null pointer is accepted and still reports success.
    if (fourBytes != nullptr)
        std::memset(fourBytes, 0, 4);
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Enum_Device(void *) { return 1; }

TAMINAB_EXPORT uint8_t WLAN_Open_Adapter(WLAN_Device *device)
{
    if (device == nullptr)
        return 0;
    LibraryState &s = State();
    // The OS kind is refreshed as the loader's per-thread notifications would do.
    s.osKind = ComputeOsKind();
    std::memset(device, 0, 4);
    // SearchAdapter writes a new handle over the stored one, so the earlier adapter must be closed
    // before the search starts.
    CloseAdapterHandle();
    s.adapter.handle = -1;
    s.adapter.found = 0;

    const bool opened = SearchAdapter();
    if (opened) {
        CAdapter &a = s.adapter;
        device->HardwareVariant = 0;
        CopyText(device->cDescription, FieldText(a.registryInfo[0]));
        CopyText(device->cAdapterInfo, FieldText(a.registryInfo[1]));
        CopyText(device->cDeviceName, FieldText(a.registryInfo[2]));
        CopyText(device->cMatchingDeviceId, FieldText(s.matchingDeviceId));
        CopyText(s.adapterKeyPath, FieldText(a.keyPath));
        CopyText(device->cRegistryPath, FieldText(s.adapterKeyPath));
        device->SettingsKind = 2;
        // Derived from the identifier copied into the record a few lines above, so that copy has
        // to come first.
        device->HardwareVariant = HardwareVariantOf(FieldText(device->cMatchingDeviceId));
        // Starts the out-of-range clock: WLAN_Get_Info measures its 15 seconds without a
        // connection from this tick.
        s.lastConnectedTick = win32::GetTickCount();
    }
    // HardwareVariant() reads this copy, so it is taken only once the record has its final
    // variant. The survey code depends on it to tell 802.11g cells.
    s.device = *device;
    s.osKind = ComputeOsKind();
    return opened ? 1 : 0;
}

TAMINAB_EXPORT uint8_t WLAN_Close_Adapter(void)
{
    CloseAdapterHandle();
    return 1;
}
