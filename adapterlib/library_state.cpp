/*
 * Holds the single state object that the exports share, and gives access to it. Its constructor
 * fixes the OS kind at load time and its destructor closes an open adapter at unload. A handle of
 * -1 means that no adapter is open, which lets the close function be called repeatedly.
 */
#include "library_state.h"

#include "emulated_windows.h"

namespace taminab {

namespace {
// Constructed when the library is loaded, destroyed when it is unloaded.
LibraryState g_state;
} // namespace

LibraryState::LibraryState()
    : osKind(ComputeOsKind())
{
}

LibraryState::~LibraryState()
{
    adapter.found = 0;
    CloseAdapterHandle();
}

LibraryState &State() { return g_state; }

uint32_t CurrentOsKind() { return g_state.osKind; }

const char *AdapterKeyPath() { return g_state.adapterKeyPath; }

uint8_t HardwareVariant() { return g_state.device.HardwareVariant; }

uint32_t ComputeOsKind()
{
    const win32::OsVersion v = win32::GetVersionEx();
    if (v.platformId == win32::VER_PLATFORM_WIN32_WINDOWS) {
        // On 9x the high word of the build number repeats the version, so only the low word is
        // compared.
        if ((v.build & 0xFFFF) >= 1966)
            return kOs9xLate;
        return v.minor == 0 ? kOs9xEarlyMinor0 : kOs9xEarlyMinorN;
    }
    if (v.platformId == win32::VER_PLATFORM_WIN32_NT)
        return v.major == 5 ? kOsNt5 : kOsNtNot5;
    return kOsOther;
}

void CloseAdapterHandle()
{
    CAdapter &a = g_state.adapter;
    if (a.handle == -1)
        return;
    W32N_CloseAdapter(a.handle);
    a.handle = -1;
    a.found = 0;
}

} // namespace taminab
