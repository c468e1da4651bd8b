// The "Default" profile's values, as the default-profile step stores them.
#pragma once

#include "rules/monitor_state.h"
#include "wlan_records.h"

namespace monitor {

// Frequency in MHz of a DefaultChannel: 0 up to 0, 2.4 GHz for 1..14, 5 GHz above.
uint16_t DefaultChannelFrequency(int channel);

// Gives the profile the "Default" values: from WLAN.INI's DefaultSetting on the first
// run, the fixed ones otherwise. Fields outside the table keep their values.
void FillDefaultProfile(WLAN_Profile_Ex &profile, const MonitorState &state, bool firstRun);

} // namespace monitor
