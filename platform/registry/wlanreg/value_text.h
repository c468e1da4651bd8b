// Value data as wlanreg shows it and takes it on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "registry_store.h"

namespace wlanreg::tool {

// "NAME<TAB>TYPE<TAB>DATA"; the default value's name shows as "(Default)".
std::string queryLine(const Value &value);

// REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD.
std::optional<uint32_t> typeFromName(const std::string &name);

// DATA of `add`: text as is, a DWORD in decimal or 0x hex, binary as pairs of hex digits.
// On malformed data nullopt and the reason in *error.
std::optional<std::vector<uint8_t>> dataFromText(uint32_t type, const std::string &text, std::string *error);

} // namespace wlanreg::tool
