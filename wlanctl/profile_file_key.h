// The key of exported profile files, from WLAN.INI as the window reads it.
#pragma once

#include "rules/profile_file.h"
#include "session.h"

namespace wlanctl {

// A malformed setting is reported on standard error and the default key used, as the
// window does after its message.
monitor::ProfileFileKey ProfileFileKey(const Session &session);

} // namespace wlanctl
