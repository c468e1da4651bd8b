// The stored profiles as the Profiles page sees them: the list text, its view names and
// one profile's record.
#pragma once

#include <string>
#include <vector>

#include "adapter/profile_list_update.h"
#include "session.h"

namespace wlanctl {

std::string ReadProfileListText(Session &session);
// "Default" first, then the others in case-insensitive order.
std::vector<std::string> ProfileRowNames(Session &session);
// The row that stands for the name (letter case ignored); a failure when none does.
std::string ListedRowName(Session &session, const std::string &name);
WLAN_Profile_Ex ReadProfile(Session &session, const std::string &rowName);

// A failure for a write the registry store refused, with the store's own words (the
// file and the cause) when it has them.
[[noreturn]] void FailStoreWrite(const std::string &what);
// One read-modify-write of the list (UpdateProfileList); a failure when the store refuses.
monitor::ProfileListUpdate ChangeProfileList(Session &session, const std::string &what,
                                             const monitor::ProfileListChange &change);
// Adds a stored profile's name to the list as it stands at the write (another writer may
// have changed it meanwhile); a failure when the store refuses or the name is refused.
void AddToProfileList(Session &session, const std::string &name);

} // namespace wlanctl
