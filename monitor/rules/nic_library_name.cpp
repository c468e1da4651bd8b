/*
 * Maps the Windows version number to a library file name; values outside 4..6, 0 included, get the
 * 9x library.
 */
#include "rules/nic_library_name.h"

namespace monitor {

std::string NicLibraryFileName(int winVersion)
{
    return winVersion >= 4 && winVersion <= 6 ? "libkelvanic.so" : "libkelvanic9x.so";
}

} // namespace monitor
