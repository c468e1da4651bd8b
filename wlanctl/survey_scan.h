// The survey table as the Site Survey page builds it: the library's scan, the joined
// network when the scan missed it, sorted by falling signal, blank names left out.
#pragma once

#include <vector>

#include "session.h"

namespace wlanctl {

std::vector<WLAN_Survey_Entry> ScanSurvey(Session &session, bool rescan);

} // namespace wlanctl
