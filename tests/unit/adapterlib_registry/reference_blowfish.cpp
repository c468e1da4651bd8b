// OpenSSL marks its Blowfish deprecated; it is used here only as the reference.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "reference_blowfish.h"

#include <openssl/blowfish.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace reference {

std::vector<uint8_t> Blowfish(const std::string &key, std::vector<uint8_t> data, bool encrypt, bool littleEndianHalves)
{
    // Empty data passes this check and comes back empty; the size rule keeps the loop below from
    // touching bytes past the end.
    if (key.empty() || data.size() % 8 != 0)
        throw std::invalid_argument("reference Blowfish: key or block size");
    BF_KEY schedule;
    BF_set_key(&schedule, int(key.size()), reinterpret_cast<const unsigned char *>(key.data()));
    for (size_t at = 0; at < data.size(); at += 8) {
        uint8_t *block = data.data() + at;
        // OpenSSL takes each half big-endian, so the bytes of a half are turned round before the
        // cipher and back after it: 01 02 03 04 goes in as 04 03 02 01. The work is done in place
        // on the by-value copy, so the caller's data stays as it was.
        if (littleEndianHalves) {
            std::reverse(block, block + 4);
            std::reverse(block + 4, block + 8);
        }
        BF_ecb_encrypt(block, block, &schedule, encrypt ? BF_ENCRYPT : BF_DECRYPT);
        if (littleEndianHalves) {
            std::reverse(block, block + 4);
            std::reverse(block + 4, block + 8);
        }
    }
    return data;
}

std::string Hex(const std::vector<uint8_t> &bytes)
{
    std::string hex;
    // Two digits and the closing zero that snprintf writes.
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof(pair), "%02X", b);
        hex += pair;
    }
    return hex;
}

std::vector<uint8_t> Bytes(const std::string &hex)
{
    std::vector<uint8_t> bytes;
    // Stops before an unpaired last digit, so "ABC" gives the single byte AB.
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(uint8_t(std::stoul(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

} // namespace reference
