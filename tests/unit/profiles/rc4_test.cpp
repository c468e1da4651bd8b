/*
 * Checks Rc4Apply, which changes its buffer in place, against known key, plaintext and ciphertext
 * sets and with an empty key.
 */
#include "rules/rc4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace monitor {
namespace {

std::vector<uint8_t> Bytes(const std::string &text) { return {text.begin(), text.end()}; }

TEST(Rc4, MatchesPublishedVectors)
{
    struct Case {
        std::vector<uint8_t> key;
        std::vector<uint8_t> plain;
        std::vector<uint8_t> cipher;
    };
    const Case cases[] = {
        {Bytes("Key"), Bytes("Plaintext"), {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
        {Bytes("Wiki"), Bytes("pedia"), {0x10, 0x21, 0xBF, 0x04, 0x20}},
        // 40-bit key 0102030405, first keystream bytes (zero plaintext)
        {{1, 2, 3, 4, 5}, std::vector<uint8_t>(8, 0), {0xB2, 0x39, 0x63, 0x05, 0xF0, 0x3D, 0xC0, 0x27}},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> data = c.plain;
        Rc4Apply(c.key, data);
        EXPECT_EQ(data, c.cipher);
        // RC4 XORs the data with a keystream, so a second run with the same key restores the
        // plaintext, provided each call starts the keystream afresh.
        Rc4Apply(c.key, data);
        EXPECT_EQ(data, c.plain);
    }
}

// The RC4 key schedule indexes the key modulo its length, so length 0 needs its own case.
TEST(Rc4, EmptyKeyLeavesDataAlone)
{
    std::vector<uint8_t> data = {1, 2, 3};
    Rc4Apply({}, data);
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace monitor
