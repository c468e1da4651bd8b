// `wlandrv ctl` commands as the daemon carries them out.
#pragma once

#include <string>
#include <vector>

#include "simulated_card.h"

namespace wlandrv {

// args: the words after "ctl" ("load" carries the scenario text as its second word).
ControlResult runControl(SimulatedCard &card, const std::vector<std::string> &args);

// The usage text of ctl.
const char *controlUsage();

} // namespace wlandrv
