// The security kinds of networks and links (WLAN_SECURITY_*): their words wherever they
// are shown, which ones this program joins and how, and the survey's picture of a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan_security.h"

namespace monitor {

// "Open", "WEP", "WPA2-Personal", "WPA3-Personal", "WPA2/WPA3-Personal", "Enterprise",
// "Enhanced Open", "WPA"; a kind this program does not know reads as "Enterprise".
std::string SecurityWord(uint8_t security);
// The kind of a word (wlanctl's --security words "none", "wep", "wpa2", "wpa3",
// "wpa2+wpa3" included); nothing for any other text.
std::optional<uint8_t> SecurityOfWord(const std::string &word);

// wlanctl's word of a kind ("none", "wep", "wpa2", "wpa3", "wpa2+wpa3"; empty for the others).
std::string SecurityOptionWord(uint8_t security);

// The kinds this program cannot join, with the message that says why; empty for the others.
std::string SecurityRefusalText(uint8_t security);

// The kind of a surveyed access point: the library's when it names the BSSID, else WEP
// or open by the entry's privacy bit (a library without the extension).
uint8_t EntrySecurity(const WLAN_Survey_Entry &entry, const std::vector<WLAN_Survey_Security> &known);

// The kind a pass phrase is joined with on a network of that kind (the transition kind
// is kept: the card takes either).
inline bool UsesPassPhrase(uint8_t security) { return WLAN_SecurityUsesPassPhrase(security) != 0; }

// The Link page's encryption text: the security word of a WPA2/WPA3 (or other) link, the
// WEP level's text otherwise (the library cannot tell, or open or WEP).
std::string LinkEncryptionText(const std::string &levelText, std::optional<uint8_t> linkSecurity);

// The pass-phrase prompt's rule: nothing for a valid text, else the message why not.
std::optional<std::string> PassPhraseProblem(const std::string &text, uint8_t security);

// A pass-phrase record of a text the rule accepted (security 0: none).
WLAN_Pass_Phrase MakePassPhrase(uint8_t security, const std::string &text);
std::string PassPhraseText(const WLAN_Pass_Phrase &passPhrase);

} // namespace monitor
