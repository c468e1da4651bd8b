/*
 * Holds an adapter key path and a hardware variant that tests set and the settings store reads
 * through the taminab functions; both last until set again.
 */
#include "module_state_double.h"

#include "library_state.h"

namespace {
std::string g_adapterKeyPath;
uint8_t g_hardwareVariant = 1;
} // namespace

namespace testdouble {

void SetAdapterKeyPath(const std::string &path) { g_adapterKeyPath = path; }

void SetHardwareVariant(uint8_t variant) { g_hardwareVariant = variant; }

} // namespace testdouble

namespace taminab {

const char *AdapterKeyPath() { return g_adapterKeyPath.c_str(); }

uint8_t HardwareVariant() { return g_hardwareVariant; }

} // namespace taminab
