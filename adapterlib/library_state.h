// Module-wide state of the adapter library: one adapter, one request block, the
// last configuration and the buffers the operations share. Built when the library
// is loaded and torn down (adapter closed) when it is unloaded. No locks: callers
// make one call at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "w32n50.h"
#include "wlan_records.h"

namespace taminab {

inline constexpr size_t kAdapterNameLen = 255;
inline constexpr size_t kVendorStatusSize = 256;
inline constexpr size_t kSurveyBufferSize = 10508;

// OS kind, from the emulated version record.
enum OsKind : uint32_t {
    kOsOther = 0,
    kOs9xEarlyMinor0 = 1, // 9x, build below 1966, minor 0
    kOs9xLate = 2,        // 9x, build 1966 or above
    kOs9xEarlyMinorN = 3, // 9x, build below 1966, minor not 0
    kOsNtNot5 = 4,        // NT family, major other than 5
    kOsNt5 = 5,           // NT family, major 5
};

// The one adapter object.
struct CAdapter {
    uint32_t found = 0;
    char openName[kAdapterNameLen] = {};
    char keyPath[kAdapterNameLen] = {};
    char registryInfo[3][WLAN_TEXT_LEN] = {}; // description, second text, device name
    int32_t handle = -1;
    W32N_OVERLAPPED overlapped{};
    W32N_REQUEST request{};
};
static_assert(sizeof(CAdapter::registryInfo) == W32N_REGINFO_SIZE, "registry information block");

struct LibraryState {
    CAdapter adapter;
    uint32_t osKind = kOsOther;
    WLAN_Device device{};                    // copy of the last WLAN_Open_Adapter record
    char adapterKeyPath[WLAN_TEXT_LEN] = {}; // below HKEY_LOCAL_MACHINE; "" before an open
    char matchingDeviceId[WLAN_TEXT_LEN] = {};
    WLAN_Info lastConfig{};
    bool disconnected = false; // WLAN_Disconnect ran since the last WLAN_Set_Config
    WLAN_Wep_Info wepCopy{};   // what the last WEP read of the adapter key gave
    uint32_t lastConnectedTick = 0;
    uint8_t vendorStatus[kVendorStatusSize] = {};
    uint8_t surveyBuffer[kSurveyBufferSize] = {};

    LibraryState();
    ~LibraryState();
    LibraryState(const LibraryState &) = delete;
    LibraryState &operator=(const LibraryState &) = delete;
};

LibraryState &State();

// What the registry store and the version lookup read of the state.
uint32_t CurrentOsKind();
const char *AdapterKeyPath();
uint8_t HardwareVariant();

// OS kind of the emulated system as it stands now.
uint32_t ComputeOsKind();

// Closes the adapter handle if one is open; found goes back to 0.
void CloseAdapterHandle();

} // namespace taminab
