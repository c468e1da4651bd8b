// Keys and pass phrases: "-" reads the value from standard input (one line), so it
// never shows in the process list. They are never printed.
#pragma once

#include <cstddef>
#include <string>

namespace wlanctl {

// The longest line a key or pass phrase is read from.
inline constexpr size_t kMaxSecretBytes = 1024;

std::string SecretValue(const std::string &option, const std::string &given);

} // namespace wlanctl
