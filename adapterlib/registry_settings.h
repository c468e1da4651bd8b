// Low-level rules of the settings store: every value lives below HKEY_LOCAL_MACHINE,
// is read as text whatever its stored type, and is written as text (REG_SZ).
// No cache: each call opens, reads or writes, and closes.
#pragma once

#include <cstddef>
#include <string>

#include "wlan_records.h"

namespace taminab {

// Values longer than this many bytes count as absent on reading.
constexpr size_t kRegistryValueMax = 260;

// Reads value `name` of HKLM\`keyPath` into `text`: REG_SZ / REG_EXPAND_SZ as stored (up
// to the first zero), REG_DWORD as unsigned decimal, REG_BINARY as uppercase hex.
// Returns false, leaving `text` empty, when the key or value is absent or too long.
bool ReadRegistryText(const std::string &keyPath, const std::string &name, std::string *text);

// Writes `text` as REG_SZ (an empty text is stored as one zero byte), creating the key
// when needed. Returns whether the value was stored.
bool WriteRegistryText(const std::string &keyPath, const std::string &name, const std::string &text);

// Decimal value of a text: optional blanks and sign, then leading digits; none gives 0.
long RegistryNumber(const std::string &text);

// The WEP read: fills `wep` from the values "CardCfgId", "privacyInvoked", "defaultkey",
// "keyLength0".."keyLength3" and "key0".."key3" of HKLM\`keyPath`, deciphering the keys
// with the stored "CardCfgId" text. With "privacyInvoked" 0 only EncryptionLevel is set (0).
void ReadWepSettings(const std::string &keyPath, WLAN_Wep_Info *wep);

// The WEP write: "CardCfgId" (the default key text), "defaultkey", then per key index the
// enciphered key and its length (empty and 0 without encryption). True when every
// value was stored.
bool WriteWepSettings(const std::string &keyPath, const WLAN_Wep_Info &wep);

} // namespace taminab
