// Keys and pass phrases: "-" reads the value from standard input (one line), so it
// never shows in the process list. They are never printed.
#pragma once

#include <string>

namespace wlanctl {

std::string SecretValue(const std::string &option, const std::string &given);

} // namespace wlanctl
