/*
 * Derives the four WEP keys from a pass phrase, with a seeded generator for 5-byte keys and a
 * digest for longer ones. KeysFromPassPhrase checks the arguments and zeroes the set first, so
 * unused bytes stay zero; the two helpers rely on those checks.
 */
#include "pass_phrase_keys.h"

#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace wepkey {
namespace {

constexpr int32_t kShortKey = 5;
constexpr size_t kDigestInputSize = 64;

void ShortKeys(std::string_view passPhrase, KeySet *keys)
{
    uint32_t seed = 0;
    // Byte i lands in lane i % 4: for abcde, the e (0x65) is XORed onto the a (0x61), giving 0x04
    // in the lowest byte.
    for (size_t i = 0; i < passPhrase.size(); ++i)
        seed ^= static_cast<uint32_t>(static_cast<uint8_t>(passPhrase[i])) << (8 * (i % 4));
    // Runs on from key to key, so each slot continues the sequence instead of repeating it.
    uint32_t x = seed;
    for (auto &key : *keys) {
        for (int i = 0; i < kShortKey; ++i) {
            x = x * 0x343FDu + 0x269EC3u;
            key[i] = static_cast<uint8_t>((x >> 16) & 0xFF);
        }
    }
}

bool DigestKeys(std::string_view passPhrase, int32_t keyLength, KeySet *keys)
{
    unsigned char input[kDigestInputSize];
    // The modulus needs a non-empty pass phrase, which KeysFromPassPhrase has already made sure
    // of.
    for (size_t i = 0; i < kDigestInputSize; ++i)
        input[i] = static_cast<unsigned char>(passPhrase[i % passPhrase.size()]);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    const bool digested = EVP_Digest(input, sizeof input, digest, &digestLength, EVP_md5(), nullptr) == 1 &&
                          digestLength >= static_cast<unsigned int>(keyLength);
    OPENSSL_cleanse(input, sizeof input);
    if (digested) {
        for (auto &key : *keys)
            std::copy(digest, digest + keyLength, key.begin());
    }
    OPENSSL_cleanse(digest, sizeof digest);
    return digested;
}

} // namespace

bool IsKeyLength(int32_t keyLength) { return keyLength == 5 || keyLength == 13 || keyLength == 16; }

bool KeysFromPassPhrase(std::string_view passPhrase, int32_t keyLength, KeySet *keys)
{
    if (passPhrase.empty() || !IsKeyLength(keyLength) || keys == nullptr)
        return false;
    *keys = KeySet{};
    if (keyLength == kShortKey) {
        ShortKeys(passPhrase, keys);
        return true;
    }
    return DigestKeys(passPhrase, keyLength, keys);
}

} // namespace wepkey
