// The stored profiles as the Profiles page sees them: the list text, its view names and
// one profile's record.
#pragma once

#include <string>
#include <vector>

#include "session.h"

namespace wlanctl {

std::string ReadProfileListText(Session &session);
// "Default" first, then the others in case-insensitive order.
std::vector<std::string> ProfileRowNames(Session &session);
// The row that stands for the name (letter case ignored); a failure when none does.
std::string ListedRowName(Session &session, const std::string &name);
WLAN_Profile_Ex ReadProfile(Session &session, const std::string &rowName);

} // namespace wlanctl
