// Loading a library by file name from an ordered list of folders.
#pragma once

#include <string>
#include <vector>

namespace monitor {

// The first folder that holds a loadable `file` wins; "" stands for the system's
// library search path. Null when none does. Modules are never unloaded.
void *LoadLibraryFrom(const std::vector<std::string> &folders, const std::string &file);

} // namespace monitor
