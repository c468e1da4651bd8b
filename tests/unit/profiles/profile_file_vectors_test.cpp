// Key texts computed by an independent RC4 (make_cfg_vectors.py), imported here.
#include "profile_file_fixture.h"

#include "rules/wep_keys.h"

namespace monitor {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies the whole slot, not only the key's length, so a comparison also covers the bytes after
// the key.
Bytes Slot(const WLAN_Profile_Ex &p, int index)
{
    const auto &slot = WepKeySlotOf(p.Profile.Wep, index);
    return Bytes(std::begin(slot), std::end(slot));
}

Bytes Padded(Bytes bytes)
{
    bytes.resize(WLAN_WEP_KEY_MAX, 0);
    return bytes;
}

// Each entry in keys must end with its own newline, because the next section header is appended
// straight after it.
std::string CfgFile(int level, const std::string &keys)
{
    return "[BASIC]\nProfileName=Vectors\n[WLAN_Wep_Info]\nEncryptionLevel=" + std::to_string(level) +
           "\nWepKeyToUse=1\n" + keys + "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n";
}

TEST_F(ProfileFileTest, ImportsKeysEncipheredElsewhere64Bit)
{
    // Each text holds 4 header bytes and 5 enciphered key bytes, 18 hex digits in all. The top two
    // bits of the fourth byte are the key index: 00 gives 0, 40 gives 1 and 80 gives 2. WepKey2 is
    // written in lower case, so both letter cases have to be read.
    const ImportedProfile imported = Import(Write("v1.cfg", CfgFile(1, "WepKey1=010203007DF4896CB1\n"
                                                                       "WepKey2=fe001000abcdea5e58\n"
                                                                       "WepKey3=2030404098A6F927F4\n"
                                                                       "WepKey4=0000008067085465E8\n")));
    ASSERT_EQ(imported.error, "");
    EXPECT_EQ(Slot(imported.profile, 0), Padded({0x00, 0x01, 0x0A, 0x0F, 0x10}));
    EXPECT_EQ(Slot(imported.profile, 1), Padded({0xFF, 0x80, 0x7F, 0x00, 0x05}));
    // key indexes 1 and 2 take the profile-file key from offsets 5 and 10
    EXPECT_EQ(Slot(imported.profile, 2), Padded({0x0A, 0x1B, 0x2C, 0x3D, 0x4E}));
    EXPECT_EQ(Slot(imported.profile, 3), Padded({0x01, 0x02, 0x03, 0x04, 0x05}));
    EXPECT_EQ(imported.profile.Profile.Wep.WepKeyToUse, 1);
}

TEST_F(ProfileFileTest, ImportsKeysEncipheredElsewhere128And152Bit)
{
    // The text grows with the level: 4 header bytes and 13 key bytes make 34 digits here, and 16
    // key bytes make 40 at level 3.
    const ImportedProfile level2 = Import(Write("v2.cfg", CfgFile(2, "WepKey1=1122330013F622999CA09E5959995699BA\n")));
    ASSERT_EQ(level2.error, "");
    EXPECT_EQ(Slot(level2.profile, 0), Padded({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Slot(level2.profile, 1), Padded({})); // an empty key text leaves its slot empty

    const ImportedProfile level3 =
        Import(Write("v3.cfg", CfgFile(3, "WepKey1=AABBCC0090AA699BB37135E4E77FFF24BB8A72B4\n")));
    ASSERT_EQ(level3.error, "");
    EXPECT_EQ(Slot(level3.profile, 0), (Bytes{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(ProfileFileTest, KeyIndexPastTheProfileFileKeyIsRefused)
{
    // 64-bit with index 3 would need bytes 15..19; 128-bit with index 1 bytes 13..25
    const struct {
        // The fourth byte C0 selects index 3 and 40 selects index 1. The offset is the index times
        // the key length: 3 * 5 = 15 and 1 * 13 = 13.
        int level;
        const char *keyLine;
    } cases[] = {{1, "WepKey2=010203C07DF4896CB1\n"}, {2, "WepKey4=1122334013F622999CA09E5959995699BA\n"}};
    for (const auto &c : cases) {
        const std::string path = Write("index.cfg", CfgFile(c.level, c.keyLine));
        const ImportedProfile imported = Import(path);
        EXPECT_NE(imported.error.find(path), std::string::npos) << imported.error;
        // The first seven characters are the entry name, such as WepKey2, so the error has to name
        // both the file and the entry.
        EXPECT_NE(imported.error.find(std::string(c.keyLine).substr(0, 7)), std::string::npos) << imported.error;
    }
}

} // namespace
} // namespace monitor
