// `wlandrv ctl` commands as the daemon carries them out.
#pragma once

#include <string>
#include <vector>

#include "driver.h"

namespace wlandrv {

struct ControlResult {
    bool ok = false;
    std::string message;   // one line
};

// args: the words after "ctl" ("load" carries the scenario text as its second word).
ControlResult runControl(Driver &driver, const std::vector<std::string> &args);

// The usage text of ctl.
const char *controlUsage();

} // namespace wlandrv
