// Which NIC configuration library serves the emulated Windows family.
#pragma once

#include <string>

namespace monitor {

// libkelvanic.so for the NT family (winVersion 4..6), libkelvanic9x.so otherwise.
std::string NicLibraryFileName(int winVersion);

} // namespace monitor
