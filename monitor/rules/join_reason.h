// Why a join failed, in the program's words, for the Link page, the tray tooltip, the
// notifications and wlanctl.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "wlan_records.h"

namespace monitor::link {

// The sentence for a WLAN_JOIN_REASON value: empty for none, the general one for a
// value this program does not know.
std::string JoinReasonText(uint32_t reason);
// The same as a word or two for the detail view's State row.
std::string JoinReasonState(uint32_t reason);

} // namespace monitor::link
