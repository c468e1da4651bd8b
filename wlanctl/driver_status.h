// Why the daemon has no card to offer, in its own words: the reason after "card removed: "
// in the answer to `wlandrv ctl status` (as "NetworkManager is not running").
#pragma once

#include <optional>
#include <string>

namespace wlanctl {

std::optional<std::string> DriverAbsenceReason();

} // namespace wlanctl
