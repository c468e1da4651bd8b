// The text forms of the store: KEY texts with their root, and ".reg" files (version 5.00)
// for export and import.
#pragma once

#include "registry_store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wlanreg {

// "HKLM\A\B", "HKEY_LOCAL_MACHINE\A\B" or "HKEY_DYN_DATA\A\B" (prefix in any case), or a
// root alone; false for any other text.
bool parseRootedKey(const std::string &text, Root *root, std::string *key);
const char *rootName(Root root); // "HKEY_LOCAL_MACHINE" or "HKEY_DYN_DATA"

// "key of N levels; keys may be at most 512 levels deep"
std::string tooDeep(const std::string &key);

// The bytes a text value is stored as: the text without a terminating zero, an empty
// text as one zero byte (the way the adapter library writes its values).
std::vector<uint8_t> textValueData(const std::string &text);

// ".reg" text of a tree as Store::readTree gives it. A REG_SZ that a quoted text would
// not give back byte for byte is written as hex(1); REG_EXPAND_SZ as hex(2) of its bytes.
std::string formatRegText(const std::vector<KeyValues> &tree);

// Reads ".reg" text. A malformed file gives false and "line N: cause" in *error.
bool parseRegText(const std::string &text, std::vector<KeyValues> *tree, std::string *error);

} // namespace wlanreg
