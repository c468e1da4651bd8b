#include "profile_file_fixture.h"

#include "rules/wep_keys.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace monitor {
namespace {

// The fallback "<absent>" tells a missing key from one that is present but empty. A file that
// cannot be loaded ends there too. The value is returned as a string of its own because the
// pointer from GetValue belongs to the local reader.
std::string Value(const std::string &path, const char *section, const char *key)
{
    CSimpleIniA ini(false, false, false);
    ini.SetQuotes(true);
    ini.LoadFile(path.c_str());
    return ini.GetValue(section, key, "<absent>");
}

// Copies the whole slot, unused tail included, so that two slots compare by content. Index 0 is
// WepKey1.
std::vector<uint8_t> Slot(const WLAN_Profile_Ex &p, int index)
{
    const auto &slot = WepKeySlotOf(p.Profile.Wep, index);
    return std::vector<uint8_t>(std::begin(slot), std::end(slot));
}

TEST_F(ProfileFileTest, WritesTheFourSectionsInKeyOrder)
{
    const std::string path = folder.file("office.cfg");
    ASSERT_EQ(ExportProfile(path, Profile("Office"), kDefaultProfileFileKey, RandomIvByteSource()), "");
    // The text is compared whole because the order of sections and keys, the blank lines between
    // sections and the missing blanks around "=" are all part of what is checked.
    EXPECT_EQ(readWholeFile(path),
              "[BASIC]\nProfileName=Office\nProfileMode=0\nWepKeyFormat=0\nSetIP=1\n"
              "\n\n[WLAN_Info]\nSSID=office-net\nSSID_length=10\nOperatingModeID=1\nChannel=11\nRateIndex=4\n"
              "PowerMgmtMode=0\nPreambleType=0\nNetBand=15\n"
              "\n\n[WLAN_Wep_Info]\nEncryptionLevel=0\nWepKeyToUse=0\nWepKey1=\nWepKey2=\nWepKey3=\nWepKey4=\n"
              "\n\n[WLAN_Ip_Address_Info]\ncIpAddress=192.168.1.10\ncNetMask=255.255.255.0\ncGateway=192.168.1.1\n"
              "cDnsServer=1.2.3.4,5.6.7.8\nblDhcpEnabled=0\n");
}

TEST_F(ProfileFileTest, KeyTextLengthsByLevelAndFreshTextsEachExport)
{
    struct Case {
        int level;
        size_t digits;
    };
    // Two hex digits make one byte, so the three levels write 9, 17 and 20 bytes for a key.
    for (const Case c : {Case{1, 18}, Case{2, 34}, Case{3, 40}}) {
        WLAN_Profile_Ex profile = Profile("Keys", c.level);
        // Byte i of a slot is slot * 3 + i, so slot 2 starts 6, 7, 8 while slot 0 starts 0, 1, 2,
        // and mixed-up slots cannot go unnoticed. Each slot is filled to its end, even past the
        // key length of the level.
        for (int slot = 0; slot < kWepKeySlotCount; ++slot)
            for (int i = 0; i < WLAN_WEP_KEY_MAX; ++i)
                WepKeySlot(profile.Profile.Wep, slot)[i] = static_cast<uint8_t>(slot * 3 + i);
        profile.Profile.Wep.WepKeyToUse = 2;
        const std::string first = folder.file("first.cfg"), second = folder.file("second.cfg");
        const IvByteSource iv = RandomIvByteSource();
        ASSERT_EQ(ExportProfile(first, profile, kDefaultProfileFileKey, iv), "");
        ASSERT_EQ(ExportProfile(second, profile, kDefaultProfileFileKey, iv), "");
        for (const char *key : {"WepKey1", "WepKey2", "WepKey3", "WepKey4"}) {
            const std::string text = Value(first, "WLAN_Wep_Info", key);
            EXPECT_EQ(text.size(), c.digits) << key;
            EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
            // The same key has to give a new text each time. This rests on the random bytes from
            // the IV source; a source that repeats them would fail here.
            EXPECT_NE(text, Value(second, "WLAN_Wep_Info", key)) << key;
        }
        const ImportedProfile a = Import(first), b = Import(second);
        ASSERT_EQ(a.error, "");
        ASSERT_EQ(b.error, "");
        const int length = WepKeyLength(c.level);
        for (int slot = 0; slot < kWepKeySlotCount; ++slot) {
            // The file carries only as many bytes as the level's key has, and import leaves the
            // rest of the slot at zero. The tail of the expected slot is therefore cleared before
            // comparing.
            std::vector<uint8_t> expected = Slot(profile, slot);
            std::fill(expected.begin() + length, expected.end(), 0);
            EXPECT_EQ(Slot(a.profile, slot), expected) << "level " << c.level << " slot " << slot;
            EXPECT_EQ(Slot(b.profile, slot), expected);
        }
        EXPECT_EQ(a.profile.Profile.Wep.WepKeyToUse, 2);
    }
}

// The value 255 must not be handed out. If it could come up like any other byte, 2000 draws would
// miss it only about 4 times in 10,000 runs, so a pass means a lot but is no proof.
TEST_F(ProfileFileTest, IvBytesStayBelowTheTopValue)
{
    const IvByteSource iv = RandomIvByteSource();
    for (int i = 0; i < 2000; ++i)
        ASSERT_LE(iv(), 254);
}

TEST_F(ProfileFileTest, RoundTripRestoresTheRecord)
{
    // A two-byte UTF-8 letter and a comma in the name must both come through unchanged.
    WLAN_Profile_Ex profile = Profile("Caf\xc3\xa9, upstairs", 1);
    // The blanks at both ends are part of the SSID and must survive, although import trims plain
    // values. The last two letters of "office-net" stay in the record behind the eight new bytes,
    // so an export that ignores SSID_length would write them too.
    std::memcpy(profile.Profile.Config.SSID, " padded ", 8);
    profile.Profile.Config.SSID_length = 8;
    profile.Profile.Config.OperatingModeID = 0;
    // 0x010C needs both bytes, so a value cut to eight bits on the way would come back as 0x0C.
    profile.Profile.Config.NetBand = 0x010C;
    profile.Ip.blDhcpEnabled = 1;
    profile.Ip.LocalMAC[0] = 0x42; // not carried by the file
    const std::string path = folder.file("roundtrip.cfg");
    ASSERT_EQ(ExportProfile(path, profile, kDefaultProfileFileKey, RandomIvByteSource()), "");
    const ImportedProfile imported = Import(path);
    ASSERT_EQ(imported.error, "");
    const WLAN_Profile_Ex &p = imported.profile;
    EXPECT_EQ(TextOfField(p.Profile.cProfileName), "Caf\xc3\xa9, upstairs");
    // Import also fills the two selected names, which have no keys of their own in the file: one
    // from the profile name, the other from the SSID.
    EXPECT_EQ(TextOfField(p.Profile.cProfileSelectedName), "Caf\xc3\xa9, upstairs");
    EXPECT_EQ(TextOfField(p.Profile.cNetworkSelectedName), " padded ");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p.Profile.Config.SSID), 8), " padded ");
    EXPECT_EQ(p.Profile.Config.SSID_length, 8);
    EXPECT_EQ(p.Profile.Config.OperatingModeID, 0);
    EXPECT_EQ(p.Profile.Config.Channel, 11);
    EXPECT_EQ(uint16_t{p.Profile.Config.NetBand}, 0x010C);
    EXPECT_EQ(p.SetIP, 1);
    EXPECT_EQ(int32_t{p.Ip.blDhcpEnabled}, 1);
    EXPECT_EQ(TextOfField(p.Ip.cDnsServer), "1.2.3.4,5.6.7.8");
    EXPECT_EQ(p.Ip.LocalMAC[0], 0);
    EXPECT_EQ(TextOfField(p.Ip.cDhcpServer), "");
}

TEST_F(ProfileFileTest, DisabledLevelWritesKeyIndexZeroAndNoKeys)
{
    WLAN_Profile_Ex profile = Profile("Open");
    // The record still holds a key index and a key byte although encryption is off. Neither may
    // reach the file.
    profile.Profile.Wep.WepKeyToUse = 3;
    profile.Profile.Wep.WepKey1[0] = 0x55;
    const std::string path = folder.file("open.cfg");
    ASSERT_EQ(ExportProfile(path, profile, kDefaultProfileFileKey, RandomIvByteSource()), "");
    EXPECT_EQ(Value(path, "WLAN_Wep_Info", "WepKeyToUse"), "0");
    // The key is written with an empty value; if it were left out, the helper would return
    // "<absent>".
    EXPECT_EQ(Value(path, "WLAN_Wep_Info", "WepKey1"), "");
}

TEST_F(ProfileFileTest, UpdatesAnExistingFileInPlace)
{
    // The file brings what an export must leave alone, a comment, a foreign section and an unknown
    // key, together with a name key in lower case that it must find and change.
    const std::string path = Write("shared.cfg", "; kept comment\n[Notes]\nowner=me\n\n[BASIC]\nprofilename=Old\n"
                                                 "Extra=1\n");
    ASSERT_EQ(ExportProfile(path, Profile("Office"), kDefaultProfileFileKey, RandomIvByteSource()), "");
    const std::string text = readWholeFile(path);
    EXPECT_NE(text.find("; kept comment"), std::string::npos);
    EXPECT_EQ(Value(path, "Notes", "owner"), "me");
    EXPECT_EQ(Value(path, "BASIC", "Extra"), "1");
    EXPECT_EQ(Value(path, "BASIC", "ProfileName"), "Office");
    // No second entry with the old value may remain beside the new one.
    EXPECT_EQ(text.find("Old"), std::string::npos);
    // updated where it stood, under the name it had
    EXPECT_LT(text.find("profilename=Office"), text.find("Extra=1"));
}

TEST_F(ProfileFileTest, NewFilesAreForTheirOwnerOnly)
{
    namespace fs = std::filesystem;
    const std::string fresh = folder.file("fresh.cfg");
    ASSERT_EQ(ExportProfile(fresh, Profile("Office", 1), kDefaultProfileFileKey, RandomIvByteSource()), "");
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // an existing file is replaced by one of the same kind
    const std::string shared = Write("shared.cfg", "");
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(ExportProfile(shared, Profile("Office"), kDefaultProfileFileKey, RandomIvByteSource()), "");
    EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProfileFileTest, RefusesTextsThatWouldBreakTheFile)
{
    WLAN_Profile_Ex profile = Profile("Office");
    // Written out as it stands, the line break would end the SSID value and the rest would open a
    // second [BASIC] section.
    std::memcpy(profile.Profile.Config.SSID, "x\n[BASIC]", 9);
    profile.Profile.Config.SSID_length = 9;
    const std::string path = folder.file("broken.cfg");
    const std::string error = ExportProfile(path, profile, kDefaultProfileFileKey, RandomIvByteSource());
    EXPECT_NE(error.find("\"SSID\""), std::string::npos) << error;
    // The text is refused before anything is created, so no partial file is left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProfileFileTest, ExportToAnUnwritablePlaceFails)
{
    // The folder does not exist, and the export reports this instead of creating it.
    const std::string path = folder.file("missing-folder/x.cfg");
    EXPECT_NE(ExportProfile(path, Profile("Office"), kDefaultProfileFileKey, RandomIvByteSource()), "");
}

TEST_F(ProfileFileTest, MissingWlanInfoTakesTheDefaults)
{
    // The file has no [WLAN_Info] section but does give a name and the DHCP flag, because import
    // refuses a file that lacks either. Mode, channel and rate then take the defaults 1, 6 and 4,
    // while SSID and NetBand stay empty and zero.
    const ImportedProfile imported =
        Import(Write("noinfo.cfg", "[BASIC]\nProfileName=Bare\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n"));
    ASSERT_EQ(imported.error, "");
    const WLAN_Info &c = imported.profile.Profile.Config;
    EXPECT_EQ(c.OperatingModeID, 1);
    EXPECT_EQ(c.Channel, 6);
    EXPECT_EQ(c.RateIndex, 4);
    EXPECT_EQ(c.SSID_length, 0);
    EXPECT_EQ(c.SSID[0], 0);
    EXPECT_EQ(uint16_t{c.NetBand}, 0);
    EXPECT_EQ(imported.profile.Profile.Wep.EncryptionLevel, 0);
}

TEST_F(ProfileFileTest, ReadsNamesWithoutCaseAndTrimmedValues)
{
    // Sections and keys are found whatever their case, and blanks around a key or its value are
    // dropped.
    const ImportedProfile imported =
        Import(Write("case.cfg", "[basic]\n  profilename =  Spaced  \n[wlan_info]\nchannel = 3\n"
                                 "[WLAN_IP_ADDRESS_INFO]\nBLDHCPENABLED=0\n"));
    ASSERT_EQ(imported.error, "");
    EXPECT_EQ(TextOfField(imported.profile.Profile.cProfileName), "Spaced");
    EXPECT_EQ(imported.profile.Profile.Config.Channel, 3);
}

struct RefusalCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char *name;
    const char *fileText;
    // A piece of the expected message, mostly the quoted key, so that a refusal for some other
    // reason does not pass.
    const char *mustMention;
};

class ImportRefusal : public ProfileFileTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ImportRefusal, StopsWithAMessageNamingTheFileAndTheKey)
{
    const std::string path = Write("refused.cfg", GetParam().fileText);
    const ImportedProfile imported = Import(path, {"Default", "Home"});
    EXPECT_NE(imported.error.find(path), std::string::npos) << imported.error;
    EXPECT_NE(imported.error.find(GetParam().mustMention), std::string::npos) << imported.error;
    // After a refusal the returned record has no profile name, even for files whose name was
    // readable.
    EXPECT_EQ(TextOfField(imported.profile.Profile.cProfileName), "");
}

const std::string kDhcp = "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n";

INSTANTIATE_TEST_SUITE_P(
    Refusals, ImportRefusal,
    testing::Values(
        RefusalCase{"NoDhcpFlag", "[BASIC]\nProfileName=Home\n", "\"blDhcpEnabled\""},
        RefusalCase{"EmptyDhcpFlag", "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=\n",
                    "\"blDhcpEnabled\""},
        RefusalCase{"NotANumber",
                    "[BASIC]\nProfileName=Home\n[WLAN_Info]\nChannel=six\n[WLAN_Ip_Address_Info]\n"
                    "blDhcpEnabled=1\n",
                    "\"Channel\""},
        RefusalCase{"HexIsNotDecimal",
                    "[BASIC]\nProfileName=Home\nSetIP=0x1\n[WLAN_Ip_Address_Info]\n"
                    "blDhcpEnabled=1\n",
                    "\"SetIP\""},
        RefusalCase{"OutOfWidth",
                    "[BASIC]\nProfileName=Home\n[WLAN_Info]\nNetBand=65551\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"NetBand\""},
        RefusalCase{"SsidLengthPastTheField",
                    "[BASIC]\nProfileName=Home\n[WLAN_Info]\nSSID_length=33\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"SSID_length\""},
        RefusalCase{"AddressTooLong",
                    "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\n"
                    "cIpAddress=1234.1234.1234.1234\nblDhcpEnabled=1\n",
                    "\"cIpAddress\""},
        RefusalCase{"QuoteInName", "[BASIC]\nProfileName=say \"hi\"\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "double quote"},
        RefusalCase{"NoName", "[BASIC]\nProfileMode=0\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n", "name"},
        RefusalCase{"ListFull",
                    "[BASIC]\nProfileName=nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "no room"},
        // Key texts that cannot be their level's key, and a level without keys.
        RefusalCase{"KeyOfAShorterLevel",
                    "[BASIC]\nProfileName=Home\n[WLAN_Wep_Info]\nEncryptionLevel=2\n"
                    "WepKey1=010203007DF4896CB1\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"WepKey1\" in section [WLAN_Wep_Info] has 18 characters; encryption level 2 needs 34"},
        RefusalCase{"LaterKeyTooLong",
                    "[BASIC]\nProfileName=Home\n[WLAN_Wep_Info]\nEncryptionLevel=1\n"
                    "WepKey1=010203007DF4896CB1\nWepKey3=010203007DF4896CB100\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"WepKey3\" in section [WLAN_Wep_Info] has 20 characters; encryption level 1 needs 18"},
        // Values of the right width that no reader could use.
        RefusalCase{"KeyTextNotHex",
                    "[BASIC]\nProfileName=Home\n[WLAN_Wep_Info]\nEncryptionLevel=1\n"
                    "WepKey1=010203007DF4896CBZ\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "key \"WepKey1\" in section [WLAN_Wep_Info] is not hexadecimal digits"},
        RefusalCase{"KeyToUsePastTheFourth",
                    "[BASIC]\nProfileName=Home\n[WLAN_Wep_Info]\nEncryptionLevel=1\nWepKeyToUse=4\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"WepKeyToUse\" in section [WLAN_Wep_Info] is out of range (0 to 3)"},
        RefusalCase{"SsidLengthCutsTheName",
                    "[BASIC]\nProfileName=Home\n[WLAN_Info]\nSSID=Harbor-G\nSSID_length=3\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"SSID_length\" in section [WLAN_Info] says 3 but the network name"},
        RefusalCase{"AddressNotDotted",
                    "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\ncIpAddress=abc\nblDhcpEnabled=0\n",
                    "\"abc\" of key \"cIpAddress\" in section [WLAN_Ip_Address_Info] is not an address"},
        RefusalCase{"OctetPast255",
                    "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\ncGateway=10.0.0.256\nblDhcpEnabled=0\n",
                    "\"cGateway\" in section [WLAN_Ip_Address_Info] is not an address"},
        RefusalCase{"MaskNotAMask",
                    "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\ncIpAddress=10.0.0.2\n"
                    "cNetMask=999.1.1.1\nblDhcpEnabled=0\n",
                    "\"cNetMask\" in section [WLAN_Ip_Address_Info] is not a subnet mask"},
        RefusalCase{"MaskWithAHole",
                    "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\ncNetMask=255.0.255.0\nblDhcpEnabled=0\n",
                    "\"cNetMask\" in section [WLAN_Ip_Address_Info] is not a subnet mask"},
        RefusalCase{"DnsListNotAddresses",
                    "[BASIC]\nProfileName=Home\n[WLAN_Ip_Address_Info]\ncDnsServer=1.2.3.4,x\nblDhcpEnabled=0\n",
                    "\"cDnsServer\" in section [WLAN_Ip_Address_Info] is not an address"},
        RefusalCase{"LevelPastThree",
                    "[BASIC]\nProfileName=Home\n[WLAN_Wep_Info]\nEncryptionLevel=7\n"
                    "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
                    "\"EncryptionLevel\" in section [WLAN_Wep_Info] is out of range (0 to 3)"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, MissingFileIsReported)
{
    // A missing profile file is an error, unlike a missing settings file, for which
    // ReadProfileFileKey falls back to the default key.
    const ImportedProfile imported = Import(folder.file("absent.cfg"));
    EXPECT_NE(imported.error.find("absent.cfg"), std::string::npos);
}

TEST(CfgFileName, AppendsTheExtensionUnlessItIsAnywhere)
{
    EXPECT_EQ(CfgFileName("backup"), "backup.cfg");
    EXPECT_EQ(CfgFileName("backup.cfg"), "backup.cfg");
    EXPECT_EQ(CfgFileName("my.cfg.old"), "my.cfg.old");
    // The whole path is searched, so a folder with ".cfg" in its name is enough to keep the
    // extension from being added.
    EXPECT_EQ(CfgFileName("/home/u/dir.cfg/name"), "/home/u/dir.cfg/name");
    EXPECT_EQ(CfgFileName("SHOUT.CFG"), "SHOUT.CFG.cfg"); // the search is case-sensitive
    EXPECT_EQ(ExportFileNameProposal("Office"), "Office.cfg");
    EXPECT_STREQ(kCfgFileFilter, "Cfg file(*.cfg)|*.cfg");
    EXPECT_STREQ(kImportInitialFileName, "Profile.cfg");
}

TEST_F(ProfileFileTest, ProfileFileKeySetting)
{
    EXPECT_EQ(ReadProfileFileKey(folder.file("no-such.ini")).key, kDefaultProfileFileKey);
    // A settings file without a [ProfileFile] section is no error either; the default key applies.
    const ProfileFileKeySetting none = ReadProfileFileKey(Write("a.ini", "[DefaultSetting]\nFirst=0\n"));
    EXPECT_EQ(none.key, kDefaultProfileFileKey);
    EXPECT_EQ(none.error, "");
    // The sixteen bytes may be written with blanks between them and in lower case.
    const ProfileFileKeySetting set =
        ReadProfileFileKey(Write("b.ini", "[ProfileFile]\nKey=00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff\n"));
    EXPECT_EQ(set.error, "");
    EXPECT_EQ(set.key, (ProfileFileKey{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                                       0xDD, 0xEE, 0xFF}));
    // The three texts have too few digits, a character that is not hex, and one byte too many.
    // Each must be reported, so that a mistyped key does not go unnoticed.
    for (const char *bad : {"0011", "zz112233445566778899aabbccddeeff", "00112233445566778899aabbccddeeff00"}) {
        const ProfileFileKeySetting wrong =
            ReadProfileFileKey(Write("c.ini", std::string("[ProfileFile]\nKey=") + bad));
        EXPECT_NE(wrong.error, "") << bad;
    }
}

TEST_F(ProfileFileTest, AnotherFileKeyGivesOtherKeyBytes)
{
    WLAN_Profile_Ex profile = Profile("Keyed", 1);
    std::memcpy(profile.Profile.Wep.WepKey1, "\x01\x02\x03\x04\x05", 5);
    const std::string path = folder.file("keyed.cfg");
    ProfileFileKey other = kDefaultProfileFileKey;
    // A change in one of the sixteen bytes is enough to make it a different file key.
    other[0] ^= 0xFF;
    ASSERT_EQ(ExportProfile(path, profile, other, RandomIvByteSource()), "");
    // The matching key gives the slot back in full; reading the same file with the default key
    // must give other bytes.
    EXPECT_EQ(Slot(ImportProfile(path, other, {}).profile, 0), Slot(profile, 0));
    EXPECT_NE(Slot(Import(path).profile, 0), Slot(profile, 0));
}

} // namespace
} // namespace monitor
