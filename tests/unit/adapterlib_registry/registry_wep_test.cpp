// The WEP values of a key: the read the status operations use, and the write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "key_protect.h"
#include "reference_blowfish.h"
#include "registry_access.h"
#include "registry_fixture.h"
#include "registry_settings.h"

namespace {

using testdouble::kAdapterKey;

class WepValues : public testdouble::RegistryTest {
protected:
    // The WEP write to the adapter key, stored as one batch.
    static bool writeWep(const WLAN_Wep_Info &wep)
    {
        // The writer only collects values in the batch; the store is touched by WriteSettings. The
        // batch is declared first because the writer holds a pointer to it.
        wlanreg::WriteBatch batch;
        taminab::ValueWriter target(&batch, kAdapterKey);
        taminab::WriteWepSettings(&target, wep);
        return taminab::WriteSettings(batch);
    }

    // Stores key `index` as the library would, enciphered with `keyText`.
    void putKey(int index, const std::vector<uint8_t> &bytes, const std::string &keyText)
    {
        std::vector<uint8_t> plain = bytes;
        // Blowfish works on blocks of 8 bytes, so the key is filled up with zeros: 5 bytes become
        // 8, and 13 become (13 + 7) / 8 * 8 = 16. The true length is stored beside the key, since
        // the padding cannot be told from key bytes.
        plain.resize((bytes.size() + 7) / 8 * 8, 0);
        putText(kAdapterKey, "key" + std::to_string(index), reference::Hex(reference::Blowfish(keyText, plain, true)));
        putText(kAdapterKey, "keyLength" + std::to_string(index), std::to_string(bytes.size()));
    }

    // A record full of 0xEE shows which bytes a read or write really sets: untouched fields keep
    // 0xEE, and cleared ones turn to zero.
    static WLAN_Wep_Info Filled()
    {
        WLAN_Wep_Info wep{};
        std::memset(&wep, 0xEE, sizeof(wep));
        return wep;
    }
};

const std::vector<uint8_t> kFive = {0x11, 0x22, 0x33, 0x44, 0x55};
const std::vector<uint8_t> kThirteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

TEST_F(WepValues, ReadsKeysWithTheStoredKeyText)
{
    const std::string keyText = "stored-card-config";
    putText(kAdapterKey, "CardCfgId", keyText);
    putText(kAdapterKey, "privacyInvoked", "1");
    putText(kAdapterKey, "defaultkey", "1");
    putKey(0, kFive, keyText);
    putKey(1, kThirteen, keyText);
    putText(kAdapterKey, "keyLength2", "7"); // no key length: the key stays cleared
    putText(kAdapterKey, "key2", "0011223344556677");

    WLAN_Wep_Info wep = Filled();
    taminab::ReadWepSettings(kAdapterKey, &wep);
    EXPECT_EQ(wep.WepKeyToUse, 1);
    // The level comes from the length of the default key: defaultkey 1 selects the 13-byte key,
    // which is level 2. A 5-byte default key would give level 1.
    EXPECT_EQ(wep.EncryptionLevel, 2);
    std::vector<uint8_t> key1(wep.WepKey1, wep.WepKey1 + 16), key2(wep.WepKey2, wep.WepKey2 + 16);
    std::vector<uint8_t> five = kFive, thirteen = kThirteen;
    // The key fields are compared over all 16 bytes, so what follows a shorter key must have been
    // cleared from 0xEE to zero.
    five.resize(16, 0);
    thirteen.resize(16, 0);
    EXPECT_EQ(key1, five);
    EXPECT_EQ(key2, thirteen);
    EXPECT_EQ(std::vector<uint8_t>(wep.WepKey3, wep.WepKey3 + 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(std::vector<uint8_t>(wep.WepKey4, wep.WepKey4 + 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(wep.PassPhraseUsed, 0xEE); // fields outside the WEP values are left alone
}

// With privacyInvoked at 0 the read stops after the level: the stored defaultkey of 3 must not
// reach the record.
TEST_F(WepValues, PrivacyOffOnlyClearsTheLevel)
{
    putText(kAdapterKey, "privacyInvoked", "0");
    putText(kAdapterKey, "defaultkey", "3");
    WLAN_Wep_Info wep = Filled();
    const WLAN_Wep_Info before = wep;
    taminab::ReadWepSettings(kAdapterKey, &wep);
    EXPECT_EQ(wep.EncryptionLevel, 0);
    // Putting the old level back lets one comparison of the whole record prove that no other byte
    // changed.
    wep.EncryptionLevel = before.EncryptionLevel;
    EXPECT_EQ(std::memcmp(&wep, &before, sizeof(wep)), 0);
}

// The cipher has no check of its own, so a wrong key text is not reported: the read yields other
// bytes, and the level is still 1 because it follows the stored length.
TEST_F(WepValues, ChangedKeyTextGivesOtherKeyBytes)
{
    putText(kAdapterKey, "privacyInvoked", "1");
    putText(kAdapterKey, "defaultkey", "0");
    putKey(0, kFive, "original");
    putText(kAdapterKey, "CardCfgId", "changed");
    WLAN_Wep_Info wep{};
    taminab::ReadWepSettings(kAdapterKey, &wep);
    EXPECT_EQ(wep.EncryptionLevel, 1);
    EXPECT_NE(std::vector<uint8_t>(wep.WepKey1, wep.WepKey1 + 5), kFive);
}

TEST_F(WepValues, AbsentKeyTextIsTheEmptyText)
{
    putText(kAdapterKey, "privacyInvoked", "1");
    putText(kAdapterKey, "defaultkey", "0");
    putKey(0, kFive, std::string(1, '\0')); // an empty key text acts as zero key bytes
    WLAN_Wep_Info wep{};
    taminab::ReadWepSettings(kAdapterKey, &wep);
    EXPECT_EQ(std::vector<uint8_t>(wep.WepKey1, wep.WepKey1 + 5), kFive);
}

// Only 0 to 3 name a key. The 7 is handed on as it stands, but there is no key to take a level
// from, so the level is 0. Reading the keys does not depend on it: index 3 still lands in WepKey4.
TEST_F(WepValues, DefaultKeyAboveThreeGivesNoLevelButKeysAreRead)
{
    const std::string keyText = "k";
    putText(kAdapterKey, "CardCfgId", keyText);
    putText(kAdapterKey, "privacyInvoked", "1");
    putText(kAdapterKey, "defaultkey", "7");
    putKey(3, kFive, keyText);
    WLAN_Wep_Info wep{};
    taminab::ReadWepSettings(kAdapterKey, &wep);
    EXPECT_EQ(wep.WepKeyToUse, 7);
    EXPECT_EQ(wep.EncryptionLevel, 0);
    EXPECT_EQ(std::vector<uint8_t>(wep.WepKey4, wep.WepKey4 + 5), kFive);
}

TEST_F(WepValues, NoEncryptionStoresEmptyKeysButTheKeyText)
{
    // The key fields hold 0xEE here, so the empty stored keys show that the level decides what is
    // written, not the content of the fields.
    WLAN_Wep_Info wep = Filled();
    wep.WepKeyToUse = 1;
    wep.EncryptionLevel = 0;
    ASSERT_TRUE(writeWep(wep));
    EXPECT_EQ(storedText(kAdapterKey, "CardCfgId"), keyprotect::DefaultCipherKeyText());
    EXPECT_EQ(storedText(kAdapterKey, "defaultkey"), "1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(storedText(kAdapterKey, "key" + std::to_string(i)), std::string(1, '\0'));
        EXPECT_EQ(storedText(kAdapterKey, "keyLength" + std::to_string(i)), "0");
    }
}

TEST_F(WepValues, LevelAboveThreeStoresNoKeys)
{
    WLAN_Wep_Info wep = Filled();
    wep.WepKeyToUse = 0;
    wep.EncryptionLevel = 4;
    ASSERT_TRUE(writeWep(wep));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(storedText(kAdapterKey, "key" + std::to_string(i)), std::string(1, '\0'));
        EXPECT_EQ(storedText(kAdapterKey, "keyLength" + std::to_string(i)), "0");
    }
    // Without this the read would give level 0 just because privacy is off; with it, the 0 has to
    // come from the stored key length of 0.
    putText(kAdapterKey, "privacyInvoked", "1");
    WLAN_Wep_Info read{};
    taminab::ReadWepSettings(kAdapterKey, &read);
    EXPECT_EQ(read.EncryptionLevel, 0);
}

// Index 3 is the default key and belongs to WepKey4, so the level read back depends on the length
// written for that key. The rounds share one store, so each write must replace the values of the
// round before.
TEST_F(WepValues, ReadsTheKeysItWrote)
{
    for (uint8_t level : {1, 2, 3}) {
        WLAN_Wep_Info wep{};
        wep.WepKeyToUse = 3;
        wep.EncryptionLevel = level;
        for (int i = 0; i < 16; ++i)
            wep.WepKey4[i] = uint8_t(0xC0 + i);
        ASSERT_TRUE(writeWep(wep));
        putText(kAdapterKey, "privacyInvoked", "1");
        WLAN_Wep_Info read{};
        taminab::ReadWepSettings(kAdapterKey, &read);
        // Only this many bytes are compared, because the write stores no more of the 16 than the
        // level calls for.
        const size_t length = level == 1 ? 5 : level == 2 ? 13 : 16;
        EXPECT_EQ(read.EncryptionLevel, level);
        EXPECT_EQ(std::memcmp(read.WepKey4, wep.WepKey4, length), 0) << int(level);
        // Two hex digits for each enciphered byte: 5 key bytes fill one block of 8 and give 16
        // digits, while 13 and 16 key bytes both fill two blocks and give 32.
        EXPECT_EQ(storedText(kAdapterKey, "key3").size(), length == 5 ? 16u : 32u);
    }
}

} // namespace
