// The WPA2/WPA3 pass phrase beside the WEP values: enciphered as they are, removed by a
// WEP write, and read by an old reader as an open profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "key_protect.h"
#include "pass_phrase_values.h"
#include "reference_blowfish.h"
#include "registry_fixture.h"
#include "registry_pass_phrase.h"
#include "registry_profile.h"
#include "rules/security_kinds.h"

namespace {

using testdouble::kAdapterKey;

class PassPhraseValues : public testdouble::RegistryTest {};

TEST_F(PassPhraseValues, StoredEncipheredWithTheCardCfgIdAndReadBack)
{
    const std::string key = profileKey("Home");
    const std::string text = "correct horse battery";
    ASSERT_TRUE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WPA2, text)));
    EXPECT_EQ(storedText(key, keyprotect::kPassPhraseSecurityValue), "2");
    EXPECT_EQ(storedText(key, keyprotect::kPassPhraseLengthValue), "21");
    const std::string cipher = storedText(key, keyprotect::kPassPhraseKeyValue);
    EXPECT_EQ(cipher.find("horse"), std::string::npos);
    std::vector<uint8_t> plain(text.begin(), text.end());
    plain.resize(24, 0);
    EXPECT_EQ(cipher, reference::Hex(reference::Blowfish(storedText(key, "CardCfgId"), plain, true)))
        << "Blowfish as the WEP keys, with the CardCfgId beside it";

    WLAN_Pass_Phrase read{};
    read.cbSize = sizeof read;
    taminab::ReadPassPhrase(key, &read);
    EXPECT_EQ(read.Security, WLAN_SECURITY_WPA2);
    EXPECT_EQ(std::string(read.PassPhrase, read.Length), text);
}

TEST_F(PassPhraseValues, RefusedTextsAreNotStored)
{
    const std::string key = profileKey("Home");
    EXPECT_FALSE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "short")));
    EXPECT_FALSE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WPA3, std::string(64, 'a'))));
    WLAN_Pass_Phrase lying = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery");
    lying.Length = 30;
    EXPECT_FALSE(taminab::WritePassPhrase(key, lying));
    EXPECT_FALSE(stored(key, keyprotect::kPassPhraseKeyValue));
}

TEST_F(PassPhraseValues, AWepWriteOfTheProfileRemovesAStalePassPhrase)
{
    WLAN_Profile_Ex profile = testdouble::SampleProfile("Home");
    const std::string key = profileKey("Home");
    ASSERT_TRUE(taminab::WriteProfileExSettings(profile));
    ASSERT_TRUE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WPA3, "staple in the studio")));
    ASSERT_TRUE(stored(key, keyprotect::kPassPhraseKeyValue));
    ASSERT_TRUE(taminab::WriteProfileSettings(profile.Profile, taminab::kProfileRegistryMode));
    for (const char *name :
         {keyprotect::kPassPhraseSecurityValue, keyprotect::kPassPhraseLengthValue, keyprotect::kPassPhraseKeyValue})
        EXPECT_FALSE(stored(key, name)) << name;
    WLAN_Pass_Phrase read = monitor::MakePassPhrase(WLAN_SECURITY_WPA3, "left over");
    taminab::ReadPassPhrase(key, &read);
    EXPECT_EQ(read.Security, WLAN_SECURITY_OPEN);
    EXPECT_EQ(read.Length, 0);
}

TEST_F(PassPhraseValues, AnOldReaderSeesAWpaProfileAsOpen)
{
    WLAN_Profile_Ex profile = testdouble::SampleProfile("Home");
    profile.Profile.Wep.EncryptionLevel = 0; // what the monitor writes for a WPA profile
    ASSERT_TRUE(taminab::WriteProfileExSettings(profile));
    ASSERT_TRUE(taminab::WritePassPhrase(profileKey("Home"),
                                         monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery")));
    WLAN_Profile_Ex read{};
    std::strcpy(read.Profile.cProfileName, "Home");
    ASSERT_TRUE(taminab::ReadProfileExSettings(&read));
    EXPECT_EQ(read.Profile.Wep.EncryptionLevel, 0);
    EXPECT_EQ(storedText(profileKey("Home"), "privacyInvoked"), "0");
}

TEST_F(PassPhraseValues, AnotherCardCfgIdReadsAsNoPassPhrase)
{
    const std::string key = kAdapterKey;
    ASSERT_TRUE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery")));
    putText(key, "CardCfgId", "another key text");
    WLAN_Pass_Phrase read{};
    read.cbSize = sizeof read;
    taminab::ReadPassPhrase(key, &read);
    EXPECT_EQ(read.Length, 0) << "bytes that are no pass phrase are not handed out";
    EXPECT_EQ(read.Security, WLAN_SECURITY_WPA2) << "the profile asks for it instead";
}

TEST_F(PassPhraseValues, AProfileWithoutItsPassPhraseKeepsItsKind)
{
    const std::string key = profileKey("Asks");
    ASSERT_TRUE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WPA3, "")));
    EXPECT_EQ(storedText(key, keyprotect::kPassPhraseLengthValue), "0");
    WLAN_Pass_Phrase read{};
    read.cbSize = sizeof read;
    taminab::ReadPassPhrase(key, &read);
    EXPECT_EQ(read.Security, WLAN_SECURITY_WPA3);
    EXPECT_EQ(read.Length, 0);
    EXPECT_FALSE(taminab::WritePassPhrase(key, monitor::MakePassPhrase(WLAN_SECURITY_WEP, "")));
}

} // namespace
