// The WPA2/WPA3 pass phrase of the driver key or of a profile key, beside its WEP values
// and enciphered as they are (values in pass_phrase_values.h).
#pragma once

#include <string>

#include "wlan_security.h"

namespace taminab {

// The key a pass phrase belongs to: the driver key for a null name, else the profile's.
// False for an empty or unusable profile name.
bool PassPhraseKeyPath(const char *profileName, std::string *path);

// Absent or unreadable values give Security 0 and an empty pass phrase.
void ReadPassPhrase(const std::string &keyPath, WLAN_Pass_Phrase *passPhrase);
// Security 0 removes the values; false when the record is not valid or not stored.
bool WritePassPhrase(const std::string &keyPath, const WLAN_Pass_Phrase &passPhrase);
// Removes a stored pass phrase: what a WEP write does, so no stale one outlives it.
void ClearPassPhrase(const std::string &keyPath);

} // namespace taminab
