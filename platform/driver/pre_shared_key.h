// The WPA2-Personal pre-shared key of a pass phrase: PBKDF2-HMAC-SHA1 over the pass
// phrase with the network name as salt, 4096 rounds, 32 bytes.
#pragma once

#include <string>

namespace wlandrv {

// 64 lowercase hex digits; empty when the key cannot be derived.
std::string preSharedKeyHex(const std::string &passPhrase, const std::string &ssid);

} // namespace wlandrv
