// The pass-phrase section of a WPA profile's file: protected as the WEP keys, present
// exactly when the profile is WPA, and every other line as a reader of today's format reads it.
#include <fstream>
#include <sstream>

#include "profile_file_fixture.h"
#include "rules/security_kinds.h"

namespace monitor {
namespace {

std::string ReadWholeFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

IvByteSource FixedIv()
{
    return [] { return uint8_t{0x11}; };
}

class PassPhraseFileTest : public ProfileFileTest {};

TEST_F(PassPhraseFileTest, ProtectedTextRoundTripsAndCarriesTheWepLayout)
{
    const std::string text = "correct horse battery";
    const std::string protectedText = ProtectPassPhrase(text, kDefaultProfileFileKey, FixedIv());
    EXPECT_EQ(protectedText.size(), 2 * (4 + text.size()));
    EXPECT_EQ(protectedText.substr(0, 8), "11111100") << "IV, then key index 0";
    EXPECT_EQ(protectedText.find("636F7272"), std::string::npos) << "not in clear";
    EXPECT_EQ(UnprotectPassPhrase(protectedText, kDefaultProfileFileKey), text);
    for (const std::string bad : {"", "1111", "111111", "11111101AA", "1111110G"})
        EXPECT_FALSE(UnprotectPassPhrase(bad, kDefaultProfileFileKey)) << bad;
}

TEST_F(PassPhraseFileTest, AWpaProfileFileRoundTripsWithOneMoreSection)
{
    const std::string path = folder.file("home.cfg");
    const WLAN_Profile_Ex profile = Profile("Home");
    ASSERT_EQ(ExportProfile(path, profile, kDefaultProfileFileKey, FixedIv(),
                            MakePassPhrase(WLAN_SECURITY_WPA3, "staple in the studio")),
              "");
    const std::string file = ReadWholeFile(path);
    EXPECT_NE(file.find("[WLAN_Pass_Phrase]"), std::string::npos);
    EXPECT_EQ(file.find("staple"), std::string::npos);
    const ImportedProfile imported = Import(path);
    ASSERT_EQ(imported.error, "");
    EXPECT_EQ(imported.passPhrase.Security, WLAN_SECURITY_WPA3);
    EXPECT_EQ(std::string(imported.passPhrase.PassPhrase, imported.passPhrase.Length), "staple in the studio");
    EXPECT_EQ(imported.profile.Profile.Wep.EncryptionLevel, 0);

    // Today's reader, which knows the four sections only: the same record as without it.
    const std::string plainPath = folder.file("plain.cfg");
    ASSERT_EQ(ExportProfile(plainPath, profile, kDefaultProfileFileKey, FixedIv()), "");
    EXPECT_EQ(ReadWholeFile(plainPath).find("[WLAN_Pass_Phrase]"), std::string::npos);
    const ImportedProfile plain = Import(plainPath);
    EXPECT_EQ(std::memcmp(&plain.profile, &imported.profile, sizeof plain.profile), 0);
    EXPECT_EQ(plain.passPhrase.Security, WLAN_SECURITY_OPEN);
}

TEST_F(PassPhraseFileTest, AWepExportOverAWpaFileRemovesTheStaleSection)
{
    const std::string path = folder.file("home.cfg");
    ASSERT_EQ(ExportProfile(path, Profile("Home"), kDefaultProfileFileKey, FixedIv(),
                            MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery")),
              "");
    ASSERT_EQ(ExportProfile(path, Profile("Home", 1), kDefaultProfileFileKey, FixedIv()), "");
    EXPECT_EQ(ReadWholeFile(path).find("WLAN_Pass_Phrase"), std::string::npos);
    EXPECT_EQ(Import(path).passPhrase.Security, WLAN_SECURITY_OPEN);
}

TEST_F(PassPhraseFileTest, ABrokenSectionIsRefused)
{
    const std::string base = "[BASIC]\nProfileName=Home\n[WLAN_Info]\nSSID=home\nSSID_length=4\n"
                             "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n";
    struct Case {
        const char *section;
        const char *error;
    } cases[] = {{"[WLAN_Pass_Phrase]\nSecurity=1\nPassPhrase=00\n", "not WPA2 or WPA3"},
                 {"[WLAN_Pass_Phrase]\nSecurity=2\nPassPhrase=1111110041\n", "not a protected pass phrase"},
                 {"[WLAN_Pass_Phrase]\nSecurity=2\nPassPhrase=zz\n", "not a protected pass phrase"}};
    for (const Case &c : cases) {
        const ImportedProfile imported = Import(Write("broken.cfg", base + c.section));
        EXPECT_NE(imported.error.find(c.error), std::string::npos) << imported.error;
        EXPECT_EQ(imported.passPhrase.Security, WLAN_SECURITY_OPEN);
    }
    const ImportedProfile asks = Import(Write("asks.cfg", base + "[WLAN_Pass_Phrase]\nSecurity=3\n"));
    EXPECT_EQ(asks.error, "");
    EXPECT_EQ(asks.passPhrase.Security, WLAN_SECURITY_WPA3) << "a profile that asks for its pass phrase";
    EXPECT_EQ(asks.passPhrase.Length, 0);
}

} // namespace
} // namespace monitor
