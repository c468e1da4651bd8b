#include "pre_shared_key.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

namespace wlandrv {

std::string preSharedKeyHex(const std::string &passPhrase, const std::string &ssid)
{
    constexpr int kRounds = 4096;
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()),
                               reinterpret_cast<const unsigned char *>(ssid.data()), static_cast<int>(ssid.size()),
                               kRounds, sizeof key, key) != 1)
        return {};
    std::string hex(2 * sizeof key, '0');
    for (size_t i = 0; i < sizeof key; ++i)
        std::snprintf(hex.data() + 2 * i, 3, "%02x", key[i]);
    explicit_bzero(key, sizeof key);
    return hex;
}

} // namespace wlandrv
