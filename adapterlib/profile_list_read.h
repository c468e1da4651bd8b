// The stored profile list as a caller's fixed buffer can take it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "registry_store.h"

namespace taminab {

inline constexpr char kProfileListValue[] = "ProfileList";

// The longest start of a comma text that ends between two items (at a comma or blank
// outside double quotes) and leaves room for the terminating zero in `capacity` bytes:
// every name in it is whole.
std::string_view WholeItemsThatFit(std::string_view commaText, size_t capacity);

// The profile list text of a stored value, cut to the names that fit `capacity` bytes;
// nothing when the value is not a text.
std::optional<std::string> ProfileListTextOf(const wlanreg::Value &value, size_t capacity);

// The profile list text of the adapter key, as above; nothing when it is missing.
std::optional<std::string> ReadProfileListText(size_t capacity);

} // namespace taminab
