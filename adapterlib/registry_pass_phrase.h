// The WPA2/WPA3 pass phrase of the driver key or of a profile key, beside its WEP values
// and enciphered as they are (values in pass_phrase_values.h).
#pragma once

#include <string>

#include "wlan_security.h"

namespace taminab {

// The key a pass phrase belongs to: the driver key for a null name, else the profile's.
// False for an empty or unusable profile name.
bool PassPhraseKeyPath(const char *profileName, std::string *path);

// Absent values give Security 0; a WPA kind with an empty pass phrase is a profile that
// asks for it (also what unreadable key values give).
void ReadPassPhrase(const std::string &keyPath, WLAN_Pass_Phrase *passPhrase);
// Security 0 removes the values; Length 0 with a WPA kind stores the kind alone; false
// when the record is not valid or not stored.
bool WritePassPhrase(const std::string &keyPath, const WLAN_Pass_Phrase &passPhrase);
// Removes a stored pass phrase: what a WEP write does, so no stale one outlives it.
void ClearPassPhrase(const std::string &keyPath);

} // namespace taminab
