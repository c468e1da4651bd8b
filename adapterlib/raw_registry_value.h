// Raw reads of registry values for the adapter search: bytes as stored, bounded by a
// buffer size as a Win32 query would be.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "registry_store.h"

namespace taminab {

// The value's bytes when it exists and fits in `capacity` bytes; nullopt otherwise.
std::optional<std::string> ReadRawValue(wlanreg::Root root, const std::string &key, const std::string &name,
                                        size_t capacity);

// The same, cut at the first zero byte (a text value with or without its terminator).
std::optional<std::string> ReadRawText(wlanreg::Root root, const std::string &key, const std::string &name,
                                       size_t capacity);

} // namespace taminab
