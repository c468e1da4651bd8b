// The profile list changed in one step: the new text is made from the stored text inside
// one store transaction, so a name another program added or removed meanwhile is kept.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "adapter/adapter_library.h"

namespace monitor {

// The new list text made from the stored one, or nothing to leave the list as it is.
using ProfileListChange = std::function<std::optional<std::string>(const std::string &stored)>;

struct ProfileListUpdate {
    bool stored = false; // false: the store refused the write
    bool changed = false;
    std::string text; // the list text as it stands afterwards
};

// Through the library's WLAN_Update_ProfileList; a library without it gets a read and a
// write, as before.
ProfileListUpdate UpdateProfileList(const AdapterEntryPoints &library, const ProfileListChange &change);

} // namespace monitor
