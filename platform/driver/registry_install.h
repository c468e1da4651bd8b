// The card's footprint in the registry: its network class subkey with identity and
// default settings, the driver service and file, and (where the emulated family
// checks presence that way) its Config Manager entry under HKEY_DYN_DATA.
#pragma once

#include <string>

#include "registry_store.h"
#include "scenario.h"

namespace wlandrv {

std::string matchingDeviceId(const CardIdentity &card);

struct Installation {
    std::string adapterKey; // below HKEY_LOCAL_MACHINE
    std::string deviceName; // the name the card is opened by
};

// Writes the card's keys and values; settings already present are kept. Also
// writes the driver file with its version resource under the Windows directory.
bool installAdapter(wlanreg::Store &store, const CardIdentity &card, Installation *out, std::string *error);

enum class Presence { Present, Disabled, Removed };
// Keeps the Config Manager entry in step with the card (no-op where unused).
void recordPresence(wlanreg::Store &store, const CardIdentity &card, Presence presence);

} // namespace wlandrv
