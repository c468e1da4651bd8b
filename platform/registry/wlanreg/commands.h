// The wlanreg commands: query, add, delete, export, import.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace wlanreg::tool {

enum ExitCode : int { ExitDone = 0, ExitNotFound = 1, ExitUsage = 2 };

// Runs one command line (without the program name); messages go to err.
int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace wlanreg::tool
