// The network class key of the emulated Windows family, below HKEY_LOCAL_MACHINE.
#pragma once

#include <string>

namespace w32n {

std::string networkClassKey();

} // namespace w32n
