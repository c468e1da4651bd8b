// WLAN.INI: the default-profile values and the accepted adapter identifiers.
#pragma once

#include <string>

#include "core/monitor_state.h"

namespace monitor {

// Reads section DefaultSetting into the state when the section exists (absent keys
// keep their start values, and the default IP texts are set); false otherwise.
bool ReadDefaultSetting(const std::string &configPath, MonitorState &state);

// True when WLAN.INI accepts the adapter identifier: an empty identifier, a file
// without section DeviceID, or an ID1, ID2, ... value (numbered without gaps) that is
// a case-insensitive prefix of it.
bool MatchDeviceId(const std::string &configPath, const std::string &identifier);

// Section Monitor, Notify: desktop notifications of link changes; on unless it is 0.
bool ReadNotifySetting(const std::string &configPath);

} // namespace monitor
