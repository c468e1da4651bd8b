// Stand-in for the library's module state: what the settings store reads of it.
#pragma once

#include <cstdint>
#include <string>

namespace testdouble {

void SetAdapterKeyPath(const std::string &path);
void SetHardwareVariant(uint8_t variant);

} // namespace testdouble
