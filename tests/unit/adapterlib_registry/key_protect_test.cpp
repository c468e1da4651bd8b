// Enciphering and deciphering key hex text, and the module's key text state.
#include <gtest/gtest.h>

#include <string>

#include "key_protect.h"
#include "reference_blowfish.h"

namespace {

// The cipher key is the text's 36 characters, dashes included, not the 16 bytes a GUID would parse
// to.
const std::string kKeyText = "5f0e8a61-7c3b-4d29-b8e0-1a6f4c97d2e8";
const std::string kKeyField = "0123456789ABCDEFFEDCBA9876543210"; // 16 bytes, as the store feeds it

// The length counts key bytes, so twice as many hex digits are read. The output starts with a
// marker, so a call that reports success without writing anything is noticed.
std::string Encipher(const std::string &plainHex, int length, const std::string &keyText = kKeyText)
{
    std::string out = "untouched";
    EXPECT_TRUE(keyprotect::EncipherKeyHex(keyText, plainHex, length, &out));
    return out;
}

std::string Decipher(const std::string &cipherHex, int length, const std::string &keyText = kKeyText)
{
    std::string out = "untouched";
    EXPECT_TRUE(keyprotect::DecipherKeyHex(keyText, cipherHex, length, &out));
    return out;
}

// Digits are twice the length rounded up to whole 8-byte blocks: 5 gives 8 bytes and 16 digits, 13
// gives 16 bytes and 32 digits, and 16 fits exactly.
struct LengthCase {
    int length;
    size_t cipherDigits;
};

class KeyLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(KeyLengths, EnciphersTheFirstBytesZeroPaddedToBlocks)
{
    const auto [length, cipherDigits] = GetParam();
    const std::string cipher = Encipher(kKeyField, length);
    ASSERT_EQ(cipher.size(), cipherDigits);

    // Builds the expected input separately: for length 5 it is 01 23 45 67 89 followed by three
    // zero bytes.
    std::vector<uint8_t> plain = reference::Bytes(kKeyField.substr(0, 2 * length));
    plain.resize(cipherDigits / 2, 0);
    EXPECT_EQ(cipher, reference::Hex(reference::Blowfish(kKeyText, plain, true)));

    const std::string back = Decipher(cipher, length);
    EXPECT_EQ(back.size(), size_t(2 * length));
    EXPECT_EQ(back, kKeyField.substr(0, 2 * length));
}

INSTANTIATE_TEST_SUITE_P(Lengths, KeyLengths,
                         ::testing::Values(LengthCase{5, 16}, LengthCase{13, 32}, LengthCase{16, 32}));

TEST(KeyProtect, DecipheringThirteenBytesDropsTheLastThreePaddingBytes)
{
    // Two blocks whose last three plain bytes are not zero: they are still dropped.
    const std::vector<uint8_t> plain = reference::Bytes("00112233445566778899AABBCCDDEEFF");
    // Enciphered by the reference, because EncipherKeyHex with length 13 would have replaced the
    // last three bytes with zeros. Padding is therefore cut by length, not by looking for zeros.
    const std::string stored = reference::Hex(reference::Blowfish(kKeyText, plain, true));
    EXPECT_EQ(Decipher(stored, 13), "00112233445566778899AABBCC");
}

TEST(KeyProtect, EmptyTextGivesEmptyOutput)
{
    // No text is not padded to a block of zeros: the call succeeds and replaces the marker with an
    // empty string.
    EXPECT_EQ(Encipher("", 5), "");
    EXPECT_EQ(Decipher("", 13), "");
}

TEST(KeyProtect, ShortCipherTextStillGivesTheWholeLength)
{
    // A stored value cut to one block still yields 2L digits, never reading past it.
    const std::string cipher = Encipher(kKeyField, 13);
    // One block holds 8 bytes, but 13 are asked for, so 26 digits must come out. Only the size is
    // checked, not what the missing bytes read as.
    EXPECT_EQ(Decipher(cipher.substr(0, 16), 13).size(), 26u);
}

TEST(KeyProtect, OtherKeyTextGivesOtherBytes)
{
    const std::string cipher = Encipher(kKeyField, 13);
    EXPECT_NE(Decipher(cipher, 13, "another key text"), kKeyField.substr(0, 26));
}

TEST(KeyProtect, LowerCaseDigitsReadAsTheirValueAndOthersAsZero)
{
    EXPECT_EQ(Encipher("0a0b0c0d0e", 5), Encipher("0A0B0C0D0E", 5));
    // An unreadable digit does not make the call fail; "zz" simply counts as the byte 00.
    EXPECT_EQ(Encipher("zz0b0c0d0e", 5), Encipher("000B0C0D0E", 5));
}

// Covers a length below the range and one just above it. Both calls refuse and leave the caller's
// output as it was.
TEST(KeyProtect, RefusesALengthOutsideTheRange)
{
    std::string out = "kept";
    EXPECT_FALSE(keyprotect::EncipherKeyHex(kKeyText, kKeyField, -1, &out));
    EXPECT_FALSE(keyprotect::DecipherKeyHex(kKeyText, kKeyField, keyprotect::kMaxKeyLength + 1, &out));
    EXPECT_EQ(out, "kept");
}

TEST(CipherKey, FailsWithoutOutputUntilATextIsSet)
{
    keyprotect::CipherKey key;
    std::string out = "kept";
    EXPECT_FALSE(key.IsSet());
    EXPECT_FALSE(key.Encipher(kKeyField, 5, &out));
    EXPECT_FALSE(key.Decipher("0011223344556677", 5, &out));
    EXPECT_EQ(out, "kept");

    key.Set(kKeyText);
    // The object must give the same result as the free function called with the same text.
    ASSERT_TRUE(key.Encipher(kKeyField, 5, &out));
    EXPECT_EQ(out, Encipher(kKeyField, 5));
}

TEST(CipherKey, KeepsTheTextUpToItsFirstZeroAndTakesAChangeAtOnce)
{
    keyprotect::CipherKey key;
    // The explicit size keeps the inner zero in the string, so the cut to "abc" happens in Set and
    // not while the argument is built.
    key.Set(std::string("abc\0def", 7));
    std::string out;
    ASSERT_TRUE(key.Encipher(kKeyField, 5, &out));
    EXPECT_EQ(out, Encipher(kKeyField, 5, "abc"));

    key.Set(""); // an empty text is a set text: the P-array as published
    ASSERT_TRUE(key.Encipher(kKeyField, 5, &out));
    EXPECT_EQ(out, Encipher(kKeyField, 5, ""));
    // Guards against a key schedule left over from the earlier text.
    EXPECT_NE(out, Encipher(kKeyField, 5, "abc"));
}

// Checks the form only: 32 lower-case hex digits in groups of 8, 4, 4, 4 and 12, with dashes at
// the four positions between them.
TEST(KeyProtect, DefaultKeyTextIsAGuidText)
{
    const std::string text = keyprotect::DefaultCipherKeyText();
    ASSERT_EQ(text.size(), 36u);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(text[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i])) && !std::isupper(text[i])) << text;
    }
}

} // namespace
