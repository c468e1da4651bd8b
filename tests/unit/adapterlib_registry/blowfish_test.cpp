// The block cipher against OpenSSL's Blowfish with the halves byte-swapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blowfish.h"
#include "reference_blowfish.h"

namespace {

// Runs each 8-byte block through the cipher on its own, with no chaining, in a copy of the
// caller's data. The size must be a multiple of 8, since a partial last block would be processed
// past the vector's end.
std::vector<uint8_t> Cipher(const std::string &key, std::vector<uint8_t> data, bool encrypt)
{
    const keyprotect::Blowfish cipher(reinterpret_cast<const uint8_t *>(key.data()), key.size());
    for (size_t at = 0; at < data.size(); at += 8) {
        if (encrypt)
            cipher.EncryptBlock(data.data() + at);
        else
            cipher.DecryptBlock(data.data() + at);
    }
    return data;
}

// Repeatable test bytes, modulo 256. The block number is added in, so with seed 0 the blocks of a
// 32-byte pattern start with 0, 41, 82 and 123, and a mixed-up block order would be noticed.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = uint8_t(seed + 37 * i + (i >> 3));
    return data;
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KeyCase {
    const char *label;
    std::string key;
};

class BlowfishAgainstReference : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BlowfishAgainstReference, EnciphersAndDeciphersLikeTheReference)
{
    const std::string &key = GetParam().key;
    for (uint8_t seed : {0x00, 0x5A, 0xFF}) {
        const std::vector<uint8_t> plain = Pattern(32, seed);
        const std::vector<uint8_t> cipher = Cipher(key, plain, true);
        EXPECT_EQ(reference::Hex(cipher), reference::Hex(reference::Blowfish(key, plain, true)));
        EXPECT_EQ(reference::Hex(Cipher(key, cipher, false)), reference::Hex(plain));
        // Deciphers text that was never enciphered, which compares that direction with the
        // reference directly and not just as the inverse of enciphering.
        EXPECT_EQ(reference::Hex(Cipher(key, plain, false)), reference::Hex(reference::Blowfish(key, plain, false)));
    }
}

// The cases cover key bytes above 0x7F, which would expose sign extension in the schedule, and
// both sides of its limit of 18 words of 4 bytes. In the 204-byte key, "tail" lies wholly beyond
// byte 72.
INSTANTIATE_TEST_SUITE_P(Keys, BlowfishAgainstReference,
                         ::testing::Values(KeyCase{"OneByte", "k"},
                                           KeyCase{"DefaultKeyText", "5f0e8a61-7c3b-4d29-b8e0-1a6f4c97d2e8"},
                                           KeyCase{"HighBytes", std::string("\x80\xFF\x7F\x01\xC3", 5)},
                                           // The schedule uses 72 key bytes; longer keys cycle no further.
                                           KeyCase{"LongerThanSchedule", std::string(200, 'Q') + "tail"},
                                           KeyCase{"Exactly72", std::string(72, '\x11')}),
                         [](const auto &info) { return std::string(info.param.label); });

// Zero key bytes leave the schedule's initial values unchanged when mixed in, so a single zero
// byte serves as the reference for no key at all.
TEST(Blowfish, EmptyKeyActsAsZeroKeyBytes)
{
    const std::vector<uint8_t> plain = Pattern(16, 3);
    const std::string zero(1, '\0');
    EXPECT_EQ(reference::Hex(Cipher("", plain, true)), reference::Hex(reference::Blowfish(zero, plain, true)));
}

TEST(Blowfish, BigEndianHalvesGiveOtherText)
{
    const std::vector<uint8_t> plain = Pattern(8, 9);
    const std::string key = "5f0e8a61-7c3b-4d29-b8e0-1a6f4c97d2e8";
    // The last argument turns off the reference's byte swap. The difference shows that the swap
    // matters and that the comparisons above would notice its absence.
    EXPECT_NE(reference::Hex(Cipher(key, plain, true)), reference::Hex(reference::Blowfish(key, plain, true, false)));
}

TEST(Blowfish, PublishedVectorWithHalvesSwapped)
{
    // Published vector (big-endian halves): key 0x00 * 8, plain 0, cipher 4EF997456198DD78.
    const std::string key(8, '\0');
    // Each 4-byte half is reversed by itself: 4EF99745 becomes 4597F94E and 6198DD78 becomes
    // 78DD9861.
    EXPECT_EQ(reference::Hex(Cipher(key, std::vector<uint8_t>(8, 0), true)), "4597F94E78DD9861");
}

} // namespace
