// The survey table as the Site Survey page builds it: the library's scan, the joined
// network when the scan missed it, sorted by falling signal, blank names left out.
#pragma once

#include <vector>

#include "session.h"
#include "wlan_security.h"

namespace wlanctl {

std::vector<WLAN_Survey_Entry> ScanSurvey(Session &session, bool rescan);
// What the library tells of the access points of the last scan (empty without it).
std::vector<WLAN_Survey_Security> SurveySecurity(Session &session);

} // namespace wlanctl
