/*
 * Covers WEP keys from hex text to key slots and the page that edits them. The level sets the key
 * length, and with it the digits shown, the input mask and the enabled controls. FillWepPage turns
 * a stored profile into page values, and CollectWepPage writes such values back into a record.
 * Storing an untouched page must therefore give the same key again, which one test checks for each
 * level with a key.
 */
#include "rules/wep_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace monitor {
namespace {

using Key = std::vector<uint8_t>;

Key Slot(const WLAN_Wep_Info &wep, int index)
{
    const auto &slot = WepKeySlotOf(wep, index);
    return Key(std::begin(slot), std::end(slot));
}

// Extends the expected key with zeros to the full slot size, so stale bytes after a short key make
// a comparison fail.
Key Padded(Key bytes)
{
    bytes.resize(WLAN_WEP_KEY_MAX, 0);
    return bytes;
}

TEST(HexPairToByte, ReadsDigitsOfBothCasesAndCountsOthersAsZero)
{
    struct Case {
        char high, low;
        uint8_t byte;
    };
    // Each digit is judged by itself: a bad one counts as 0 and leaves its partner alone, so blank
    // and 7 give 07, while 7 and blank give 70.
    for (const Case c : {Case{'0', '0', 0x00}, Case{'0', 'A', 0x0A}, Case{'f', 'F', 0xFF}, Case{'9', 'a', 0x9A},
                         Case{' ', '7', 0x07}, Case{'7', ' ', 0x70}, Case{'g', 'Z', 0x00}, Case{'\0', '1', 0x01}})
        EXPECT_EQ(HexPairToByte(c.high, c.low), c.byte) << c.high << c.low;
}

TEST(HexToKeyBytes, TakesTheLevelsKeyLengthAndPadsShortTexts)
{
    struct Case {
        const char *text;
        int level;
        Key bytes;
    };
    // A lone last digit is the high half of its byte, so "0A1" gives 0A 10 and then zeros up to
    // the level's length. Levels 0 and 4 have no key length and write nothing.
    const Case cases[] = {
        {"0A1B2C3D4E", 1, {0x0A, 0x1B, 0x2C, 0x3D, 0x4E}},
        {"0A1", 1, {0x0A, 0x10, 0x00, 0x00, 0x00}},
        {"", 1, {0, 0, 0, 0, 0}},
        {"00112233445566778899aabbcc",
         2,
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC}},
        {"0102030405060708090A0B0C0D0E0F10", 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"FFFF", 0, {}},
        {"FFFF", 4, {}},
    };
    for (const Case &c : cases) {
        // The buffer has one byte more than the longest key, so the guard value EE can be checked
        // right after the key even at 16 bytes.
        std::array<uint8_t, WLAN_WEP_KEY_MAX + 1> out;
        out.fill(0xEE);
        ASSERT_EQ(HexToKeyBytes(out.data(), c.text, c.level), static_cast<int>(c.bytes.size())) << c.text;
        EXPECT_EQ(Key(out.begin(), out.begin() + c.bytes.size()), c.bytes) << c.text;
        EXPECT_EQ(out[c.bytes.size()], 0xEE) << "wrote past the key of " << c.text;
    }
}

TEST(KeyBytesToHex, WritesAllSixteenBytesInUpperCase)
{
    // Only nine bytes are given; the language sets the other seven to zero, and they must show up
    // as 14 zero digits.
    const uint8_t key[WLAN_WEP_KEY_MAX] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x0F};
    EXPECT_EQ(KeyBytesToHex(key), "0123456789ABCDEF0F00000000000000");
}

TEST(WepLevels, KeyLengthsTextsAndMasksByLevel)
{
    EXPECT_EQ(WepKeyLength(0), 0);
    EXPECT_EQ(WepKeyLength(1), 5);
    EXPECT_EQ(WepKeyLength(2), 13);
    EXPECT_EQ(WepKeyLength(3), 16);
    EXPECT_EQ(WepKeyLength(-1), 0);
    EXPECT_EQ(WepKeyLength(4), 0);
    EXPECT_EQ(WepLevelItem(0), "Disabled");
    EXPECT_EQ(WepLevelItem(1), "64-bit / 10 hex. characters");
    EXPECT_EQ(WepLevelItem(2), "128-bit / 26 hex. characters");
    EXPECT_EQ(WepLevelItem(3), "152-bit / 32 hex. characters");
    EXPECT_EQ(WepLevelWord(3), "152 Bits");
    EXPECT_EQ(WepKeyMask(0), "");
    EXPECT_EQ(WepKeyMask(1), ">hh:hh:hh:hh:hh;0");
    // The mask is ">", 32 places for digits, 15 colons between the 16 pairs and ";0", 50
    // characters together.
    EXPECT_EQ(WepKeyMask(3).size(), 1 + 16 * 2 + 15 + 2);
}

TEST(WepKeyField, TakesHexDigitsAndBackspaceOnly)
{
    for (char c : std::string("0123456789abcdefABCDEF\b"))
        EXPECT_TRUE(IsWepKeyFieldChar(c)) << int(c);
    for (char c : std::string("gG :.-\r\x7f"))
        EXPECT_FALSE(IsWepKeyFieldChar(c)) << int(c);
    // Colons are dropped and each blank becomes a 0, so a digit keeps its place in its pair: "1 "
    // reads as 10, not as 01.
    EXPECT_EQ(KeyDigitsOfField("0A:1 :  :00:00"), "0A10000000");
}

// Builds a zeroed profile with the key in the slot of keyIndex. The index must name a real slot
// because it is used for writing, and the key is resized first because memcpy reads a full slot.
WLAN_Profile_Ex ProfileWith(uint16_t netBand, int level, int keyIndex, Key key = {})
{
    WLAN_Profile_Ex profile;
    std::memset(&profile, 0, sizeof profile);
    profile.Profile.Config.NetBand = netBand;
    profile.Profile.Wep.EncryptionLevel = static_cast<uint8_t>(level);
    profile.Profile.Wep.WepKeyToUse = static_cast<uint8_t>(keyIndex);
    key.resize(WLAN_WEP_KEY_MAX, 0);
    std::memcpy(WepKeySlot(profile.Profile.Wep, keyIndex), key.data(), WLAN_WEP_KEY_MAX);
    return profile;
}

TEST(FillWepPage, OffersThreeLevelsOnTwoFourGigahertzOnly)
{
    struct Case {
        uint16_t netBand;
        int items;
    };
    // Three items are offered when, of the low four band bits, only 4 or 8 are set. Bits 1 or 2
    // bring in the fourth level, and so does a band of 0. The higher bit in 0x010C makes no
    // difference.
    for (const Case c :
         {Case{4, 3}, Case{8, 3}, Case{12, 3}, Case{0x010C, 3}, Case{3, 4}, Case{1, 4}, Case{15, 4}, Case{0, 4}})
        EXPECT_EQ(FillWepPage(ProfileWith(c.netBand, 0, 0)).levelItemCount, c.items) << c.netBand;
}

TEST(FillWepPage, ShowsTheStoredKeyOfTheIndexInUse)
{
    // Level 1 shows 5 of the 16 stored bytes, so the text has 10 digits. At level 0 the text is
    // empty even if the slot holds a key.
    const WepPageFill fill = FillWepPage(ProfileWith(15, 1, 2, {0x01, 0x23, 0x45, 0x67, 0x89}));
    EXPECT_EQ(fill.level, 1);
    EXPECT_EQ(fill.keyIndex, 2);
    EXPECT_EQ(fill.keyText, "0123456789");
    EXPECT_TRUE(fill.clearPassPhrase);
    EXPECT_EQ(FillWepPage(ProfileWith(15, 0, 0, {1, 2})).keyText, "");
    EXPECT_EQ(FillWepPage(ProfileWith(15, 2, 0, Key(13, 0xAB))).keyText, "ABABABABABABABABABABABABAB");
}

TEST(FillWepPage, KeepsAPassPhraseThatWasUsed)
{
    WLAN_Profile_Ex profile = ProfileWith(15, 1, 0);
    profile.Profile.Wep.PassPhraseUsed = 1;
    EXPECT_FALSE(FillWepPage(profile).clearPassPhrase);
}

TEST(FillWepPage, StoredValuesOutsideTheListsStayUsable)
{
    // a 152-bit key on a 2.4 GHz-only profile keeps its level and its whole key
    const Key key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const WepPageFill kept = FillWepPage(ProfileWith(12, 3, 0, key));
    // Band 12 alone would give three items; the stored level 3 needs the fourth, or it could not
    // be selected.
    EXPECT_EQ(kept.levelItemCount, 4);
    EXPECT_EQ(kept.level, 3);
    EXPECT_EQ(kept.keyText, "000102030405060708090A0B0C0D0E0F");
    // an unknown level shows as disabled, an unknown key index as index 1
    EXPECT_EQ(FillWepPage(ProfileWith(15, 9, 0)).level, 0);
    WLAN_Profile_Ex wild = ProfileWith(15, 1, 0, {0x11, 0x22, 0x33, 0x44, 0x55});
    // Set only after ProfileWith has run, since that helper would use 7 to pick a slot to write.
    // The page then falls back to slot 0, where the key is.
    wild.Profile.Wep.WepKeyToUse = 7;
    EXPECT_EQ(FillWepPage(wild).keyIndex, 0);
    EXPECT_EQ(FillWepPage(wild).keyText, "1122334455");
}

TEST(FillWepPage, AnUnchangedKeyIsStoredUnchanged)
{
    for (int level = 1; level <= 3; ++level) {
        Key key(WepKeyLength(level));
        for (size_t i = 0; i < key.size(); ++i)
            key[i] = static_cast<uint8_t>(0x0F * i + 3);
        // Band 12 with slot 3 also takes level 3 through the extended item list and uses the last
        // slot.
        WLAN_Profile_Ex profile = ProfileWith(12, level, 3, key);
        profile.ProfileMode = 2;
        const WepPageFill fill = FillWepPage(profile);
        WLAN_Wep_Info collected = profile.Profile.Wep;
        CollectWepPage(collected, fill.level, fill.keyIndex, false, fill.keyText);
        EXPECT_EQ(Slot(collected, 3), Padded(key)) << level;
        EXPECT_EQ(collected.EncryptionLevel, level);
    }
}

TEST(ApplyWepPageState, EnablesControlsByLevel)
{
    const WepPageState disabled = ApplyWepPageState(0);
    EXPECT_EQ(disabled.keyMask, "");
    EXPECT_FALSE(disabled.keyEnabled || disabled.passPhraseEnabled || disabled.keyIndexEnabled);
    for (int level : {1, 2}) {
        const WepPageState s = ApplyWepPageState(level);
        EXPECT_EQ(s.keyMask, WepKeyMask(level));
        EXPECT_TRUE(s.keyEnabled && s.passPhraseEnabled && s.keyIndexEnabled);
    }
    // Level 3 accepts a typed key only, so the pass phrase stays disabled.
    const WepPageState typedOnly = ApplyWepPageState(3);
    EXPECT_TRUE(typedOnly.keyEnabled && typedOnly.keyIndexEnabled);
    EXPECT_FALSE(typedOnly.passPhraseEnabled);
}

TEST(GeneratedKeyOfIndex, CutsTheKeyOfTheSelectedIndex)
{
    const std::string output = "1111111111"
                               "2222222222"
                               "3333333333"
                               "4444444444";
    // A key starts at the index times its digit count. At level 2, index 1 starts at digit 26 of
    // 40, so only 14 digits are left: four 3s and ten 4s. Index 3 would start at 78, past the end,
    // and gives an empty text.
    EXPECT_EQ(GeneratedKeyOfIndex(output, 1, 0), "1111111111");
    EXPECT_EQ(GeneratedKeyOfIndex(output, 1, 3), "4444444444");
    EXPECT_EQ(GeneratedKeyOfIndex(output, 2, 1), "33334444444444");
    EXPECT_EQ(GeneratedKeyOfIndex(output, 2, 3), "");
    EXPECT_EQ(GeneratedKeyOfIndex(output, 1, 4), "");
}

TEST(CollectWepPage, StoresOneKeyInTheSlotInUse)
{
    WLAN_Wep_Info wep;
    // Filling the record with 5A makes leftovers visible: the slots not in use have to come out as
    // zeros, not just stay untouched.
    std::memset(&wep, 0x5A, sizeof wep);
    CollectWepPage(wep, 1, 2, true, "0A1");
    EXPECT_EQ(wep.EncryptionLevel, 1);
    EXPECT_EQ(wep.WepKeyToUse, 2);
    EXPECT_EQ(wep.PassPhraseUsed, 1);
    EXPECT_EQ(Slot(wep, 2), Padded({0x0A, 0x10, 0x00, 0x00, 0x00}));
    for (int other : {0, 1, 3})
        EXPECT_EQ(Slot(wep, other), Padded({})) << other;

    CollectWepPage(wep, 1, 0, false, "0A1B2C3D4E");
    EXPECT_EQ(Slot(wep, 0), Padded({0x0A, 0x1B, 0x2C, 0x3D, 0x4E}));
    EXPECT_EQ(wep.PassPhraseUsed, 0);
}

TEST(CollectWepPage, DisabledLevelLeavesEveryKeyZero)
{
    WLAN_Wep_Info wep;
    std::memset(&wep, 0x5A, sizeof wep);
    // The typed digits are ignored at level 0, and the old bytes in the slots are wiped as well.
    CollectWepPage(wep, 0, 1, false, "FFFFFFFFFF");
    EXPECT_EQ(wep.EncryptionLevel, 0);
    for (int slot = 0; slot < kWepKeySlotCount; ++slot)
        EXPECT_EQ(Slot(wep, slot), Padded({})) << slot;
}

} // namespace
} // namespace monitor
