// Registry values of a WPA2/WPA3 pass phrase, beside the WEP values of the driver key and
// of each profile key. The pass phrase is stored as the WEP keys are: its bytes as hex,
// enciphered with the "CardCfgId" text of the same key, with its length beside it.
// A reader that knows only the WEP values sees privacy off: an open profile.
#pragma once

namespace keyprotect {

inline constexpr const char *kPassPhraseSecurityValue = "wpaSecurity"; // WLAN_SECURITY_* kind
inline constexpr const char *kPassPhraseLengthValue = "wpaKeyLength";  // bytes, 0..64
inline constexpr const char *kPassPhraseKeyValue = "wpaKey";           // enciphered hex

} // namespace keyprotect
