/*
 * Checks the rules behind the WEP key prompt without showing a dialog. The position chosen in the
 * level list decides the key length, the input mask and whether a pass phrase may be used. A pass
 * phrase goes through a generator whose output holds several keys, and the first of them becomes
 * the key field. OK then turns the digits into key bytes in the result, which keeps its values
 * when the prompt is used again or cancelled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rules/wep_keys.h"
#include "rules/wep_prompt_rules.h"

using namespace monitor;

TEST(WepPrompt, LevelListsByBand)
{
    const std::vector<std::string> two = {"64-bit / 10 hex. characters", "128-bit / 26 hex. characters"};
    std::vector<std::string> three = two;
    three.push_back("152-bit / 32 hex. characters");
    // Band "B" alone gets the short list here; an empty band text falls to the longer one, like
    // "A" and "G".
    EXPECT_EQ(WepPromptLevelItems("B"), two);
    EXPECT_EQ(WepPromptLevelItems("A"), three);
    EXPECT_EQ(WepPromptLevelItems("G"), three);
    EXPECT_EQ(WepPromptLevelItems(""), three);
}

TEST(WepPrompt, FieldsPerPosition)
{
    struct Case {
        int position;
        size_t keyPairs; // groups of two in the mask
        bool keyEnabled, passPhraseEnabled;
    };
    // A pair is one key byte: 5 pairs are the 10 digits of the 64-bit level, 13 the 26 digits of
    // 128-bit and 16 the 32 digits of 152-bit. The longest level takes no pass phrase. Position -1
    // stands for no selection and disables both fields.
    const Case cases[] = {{0, 5, true, true}, {1, 13, true, true}, {2, 16, true, false}, {-1, 0, false, false}};
    for (const auto &c : cases) {
        const WepPromptFields fields = WepPromptFieldsFor(c.position);
        EXPECT_EQ(fields.keyEnabled, c.keyEnabled) << c.position;
        EXPECT_EQ(fields.passPhraseEnabled, c.passPhraseEnabled) << c.position;
        const size_t colons = static_cast<size_t>(std::count(fields.keyMask.begin(), fields.keyMask.end(), ':'));
        // Five pairs are parted by four colons, hence colons + 1. An empty mask needs its own
        // branch, since the formula would count one pair in it.
        EXPECT_EQ(fields.keyMask.empty() ? 0 : colons + 1, c.keyPairs) << fields.keyMask;
    }
}

TEST(WepPrompt, OkWithTypedSixtyFourBitKey)
{
    WepPromptResult result;
    // The field text carries the mask's colons, and they have to be taken out before OK receives
    // the digits. Position 0 is stored as EncryptionLevel 1: the level is the position plus one.
    result.Ok(0, KeyDigitsOfField("0A:1B:2C:3D:4E"), "");
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.wep.EncryptionLevel, 1);
    EXPECT_EQ(result.wep.WepKeyToUse, 0);
    EXPECT_EQ(result.wep.PassPhraseUsed, 0);
    // The bytes after the fifth are zero in this array, so the comparison also covers the unused
    // part of the key.
    const uint8_t expected[WLAN_WEP_KEY_MAX] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(std::memcmp(result.wep.WepKey1, expected, sizeof expected), 0);
}

TEST(WepPrompt, OkWithEmptyKeyGivesZeroBytesAndKeepsTheTail)
{
    WepPromptResult result;
    // The 0xEE filling makes bytes that OK writes distinguishable from bytes it leaves alone.
    std::memset(result.wep.WepKey1, 0xEE, sizeof result.wep.WepKey1);
    std::memset(result.wep.WepKey3, 0xEE, sizeof result.wep.WepKey3);
    result.wep.Reserved2[0] = 7;
    result.Ok(1, "", "");
    EXPECT_EQ(result.wep.EncryptionLevel, 2);
    EXPECT_EQ(result.wep.PassPhraseUsed, 0);
    // Position 1 means 13 key bytes. With no digits given they become zero, but nothing past them
    // in the first key is written.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(result.wep.WepKey1[i], 0) << i;
    for (int i = 13; i < WLAN_WEP_KEY_MAX; ++i)
        EXPECT_EQ(result.wep.WepKey1[i], 0xEE) << i; // what an earlier OK left
    const uint8_t zero[WLAN_WEP_KEY_MAX] = {};
    // Unlike the first key, the third is cleared over its full length.
    EXPECT_EQ(std::memcmp(result.wep.WepKey3, zero, sizeof zero), 0);
    EXPECT_EQ(result.wep.Reserved2[0], 7);
}

TEST(WepPrompt, OkAfterPassPhraseAndCancel)
{
    WepPromptResult result;
    // A non-empty pass phrase is what sets PassPhraseUsed to 1. The 40 digits would make 20 bytes;
    // index 15 is the last one that position 2 takes.
    result.Ok(2, std::string(40, 'f'), "secret"); // more than 32 digits: only 16 bytes taken
    EXPECT_EQ(result.wep.EncryptionLevel, 3);
    EXPECT_EQ(result.wep.PassPhraseUsed, 1);
    EXPECT_EQ(result.wep.WepKey1[15], 0xFF);
    result.Cancel();
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.wep.EncryptionLevel, 3); // the result keeps its values
}

TEST(WepPrompt, GeneratedKeyIsTheFirstOfFour)
{
    std::string output;
    for (char key : {'1', '2', '3', '4'})
        output += std::string(10, key);
    EXPECT_EQ(WepPromptGeneratedKey(output, 0), "1111111111");
    // Holds two keys rather than four: the first 26 digits are enough, and what follows them has
    // no effect on the result.
    const std::string longKeys = std::string(26, 'a') + std::string(26, 'b');
    EXPECT_EQ(WepPromptGeneratedKey(longKeys, 1), std::string(26, 'a'));
    EXPECT_EQ(WepPromptGeneratedKey("", 0), "");
}

TEST(WepPrompt, KeyFieldFollowsThePassPhrase)
{
    std::string seenPhrase;
    int seenLength = 0;
    // Records what it is called with and returns 8 * keyLength digits, the size of four keys. The
    // first key is all 'A' and the rest all 'B', so a digit taken from beyond the first key would
    // show. For length 5 that is 10 'A' followed by 30 'B'.
    const WepKeyGenerator library = [&](const char *buffer, int keyLength) -> std::optional<std::string> {
        seenPhrase = buffer;
        seenLength = keyLength;
        return std::string(2 * keyLength, 'A') + std::string(6 * keyLength, 'B');
    };
    EXPECT_EQ(KeyFieldAfterPassPhrase("hello", 0, library), std::string(10, 'A'));
    EXPECT_EQ(seenPhrase, "hello");
    EXPECT_EQ(seenLength, 5);
    EXPECT_EQ(KeyFieldAfterPassPhrase("hello", 1, library), std::string(26, 'A'));
    EXPECT_EQ(seenLength, 13);

    const std::string longPhrase(600, 'q');
    KeyFieldAfterPassPhrase(longPhrase, 0, library);
    EXPECT_EQ(seenPhrase.size(), static_cast<size_t>(WEP_PROMPT_PASSPHRASE_MAX));

    // Reset so that a generator call would be noticed: the length still being 0 afterwards proves
    // that an empty phrase never reaches the library.
    seenLength = 0;
    // An empty string and no value mean different things. The string replaces the field's content
    // with nothing, while no value leaves the field as it is.
    EXPECT_EQ(KeyFieldAfterPassPhrase("", 0, library), std::string()); // deleting empties the key field
    EXPECT_EQ(seenLength, 0);
    const WepKeyGenerator failing = [](const char *, int) { return std::optional<std::string>(); };
    EXPECT_FALSE(KeyFieldAfterPassPhrase("hello", 0, failing).has_value()); // the field keeps its key
    EXPECT_FALSE(KeyFieldAfterPassPhrase("hello", -1, library).has_value());
}

TEST(WepPrompt, PassPhraseBufferIsBoundedAndTerminated)
{
    char buffer[WEP_PASSPHRASE_BUFFER_SIZE];
    // Non-zero filling, so that the terminators found below must have been written by the function
    // and were not there by chance.
    std::memset(buffer, 'x', sizeof buffer);
    FillPassPhraseBuffer("abc", buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[WEP_PASSPHRASE_BUFFER_SIZE - 1], 0);

    // The buffer is reused while it still holds the earlier text. The 1000 characters are cut to
    // 259, and strlen can only stop there because a zero follows them.
    FillPassPhraseBuffer(std::string(1000, 'p'), buffer);
    EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(WEP_PROMPT_PASSPHRASE_MAX));
    EXPECT_EQ(WEP_PROMPT_PASSPHRASE_MAX, 259);
}
