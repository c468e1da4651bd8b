// Low-level rules of the settings store: every value lives below HKEY_LOCAL_MACHINE,
// is read as text whatever its stored type, and is written as text (REG_SZ).
// No cache: each call reads or writes the store afresh; the values of one operation
// are read from one snapshot and written in one transaction.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "registry_store.h"
#include "wlan_records.h"

namespace taminab {

// Values longer than this many bytes count as absent on reading.
constexpr size_t kRegistryValueMax = 260;

// Reads value `name` of HKLM\`keyPath` into `text`: REG_SZ / REG_EXPAND_SZ as stored (up
// to the first zero), REG_DWORD as unsigned decimal, REG_BINARY as uppercase hex.
// Returns false, leaving `text` empty, when the key or value is absent or too long.
bool ReadRegistryText(const std::string &keyPath, const std::string &name, std::string *text);

// The text of a stored value by the same rule; false, leaving `text` empty, when the
// value is too long.
bool StoredValueText(const wlanreg::Value &value, std::string *text);

// The values of each key, read from one snapshot; a missing key has none.
std::vector<std::vector<wlanreg::Value>> ReadKeyValues(const std::vector<std::string> &keyPaths);

// Writes `text` as REG_SZ (an empty text is stored as one zero byte), creating the key
// when needed. Returns whether the value was stored.
bool WriteRegistryText(const std::string &keyPath, const std::string &name, const std::string &text);

// Adds the REG_SZ value of `text` (as WriteRegistryText stores it) to a batch.
void AddRegistryText(wlanreg::WriteBatch *batch, const std::string &keyPath, const std::string &name,
                     const std::string &text);
// Stores the whole batch in one transaction; false (nothing stored) when it failed.
bool WriteSettings(const wlanreg::WriteBatch &batch);

// Decimal value of a text: optional blanks and sign, then leading digits; none gives 0.
long RegistryNumber(const std::string &text);

// The WEP read of HKLM\`keyPath` (rules in registry_access.h).
void ReadWepSettings(const std::string &keyPath, WLAN_Wep_Info *wep);

} // namespace taminab
