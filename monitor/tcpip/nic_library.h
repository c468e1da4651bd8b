// The NIC configuration library: loaded once at start-up by family, never unloaded.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace monitor {

// clang-format off
#define MONITOR_NIC_ENTRY_POINTS(X)                                                                  \
    X(NIC_OpenDeviceMgr, uint8_t (*)(void))                                                          \
    X(NIC_CloseDeviceMgr, uint8_t (*)(void))                                                         \
    X(NIC_GetActiveNICs, uint8_t (*)(void *, int32_t, int32_t *))                                    \
    X(NIC_GetNicIPAddressDetail, uint8_t (*)(const uint8_t *, void *))                               \
    X(NIC_GetDHCPStatusfor9x, uint8_t (*)(const char *, int32_t *))                                  \
    X(NIC_SetIpInfo, uint8_t (*)(const void *, const void *))                                        \
    X(NIC_EnableDHCP9x, uint8_t (*)(const void *))                                                   \
    X(NIC_GetNicErrorCode, int32_t (*)(void))                                                        \
    X(NIC_EnableStaticIP9x, uint8_t (*)(const void *, const char *, const char *, const char *))     \
    X(NIC_EnableDnsServer9x, uint8_t (*)(const char *, int32_t *, int32_t))                          \
    X(NIC_PropertyChange, uint8_t (*)(const void *))
// clang-format on

struct NicEntryPoints {
#define MONITOR_NIC_FIELD(name, type) std::type_identity_t<type> name = nullptr;
    MONITOR_NIC_ENTRY_POINTS(MONITOR_NIC_FIELD)
#undef MONITOR_NIC_FIELD
};

class NicLibrary {
public:
    // Folders searched in order; "" stands for the system's library search path.
    explicit NicLibrary(std::vector<std::string> searchFolders);

    // Loads the family's library (once). On failure shows "Can't Load <file>" with
    // caption "Load dll error" and returns false. A missing name leaves its entry
    // empty; callers test an entry before calling it.
    bool BindNicLibrary(int winVersion);

    bool loaded() const { return module_ != nullptr; }
    const NicEntryPoints &entry() const { return entry_; }

private:
    std::vector<std::string> searchFolders_;
    void *module_ = nullptr;
    NicEntryPoints entry_;
};

} // namespace monitor
