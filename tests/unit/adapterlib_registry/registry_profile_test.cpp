// Profiles through the registry exports: value texts, absence rules and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "key_protect.h"
#include "module_state_double.h"
#include "reference_blowfish.h"
#include "registry_fixture.h"
#include "taminab.h"
#include "text_copy.h"

namespace {

using testdouble::kAdapterKey;
using testdouble::SampleProfile;

// Adds two things to the fixture: the names of a key's values in the order the store lists them,
// and the form a written record is expected to have when read back.
class ProfileStore : public testdouble::RegistryTest {
protected:
    std::vector<std::string> valueNames(const std::string &key) const
    {
        std::vector<wlanreg::Value> values;
        EXPECT_EQ(store().enumValues(wlanreg::Root::LocalMachine, key, &values), wlanreg::ERROR_SUCCESS);
        std::vector<std::string> names;
        for (const auto &v : values)
            names.push_back(v.name);
        return names;
    }

    // The profile as it reads back: what the store does not carry is zero.
    static WLAN_Profile_Ex Carried(WLAN_Profile_Ex p)
    {
        WLAN_Info &c = p.Profile.Config;
        // Starting from an empty record means that a field not copied here, such as RTSThreshold
        // or FragThreshold, is expected to read as zero. The parameter is a copy, so the caller's
        // record is unchanged.
        WLAN_Info carried{};
        carried.OperatingModeID = c.OperatingModeID;
        carried.Channel = c.Channel;
        std::memcpy(carried.SSID, c.SSID, sizeof(c.SSID));
        carried.SSID_length = c.SSID_length;
        carried.RateIndex = c.RateIndex;
        carried.PowerMgmtMode = c.PowerMgmtMode;
        carried.NetBand = c.NetBand;
        carried.Frequency = c.Frequency;
        c = carried;
        WLAN_Wep_Info &w = p.Profile.Wep;
        // The level decides how many key bytes survive: 5 for level 1, 13 for level 2, otherwise
        // 16. At level 2 the bytes from index 13 on are expected to be zero.
        const size_t length = w.EncryptionLevel == 1 ? 5 : w.EncryptionLevel == 2 ? 13 : 16;
        for (uint8_t *key : {w.WepKey1, w.WepKey2, w.WepKey3, w.WepKey4})
            std::memset(key + length, 0, WLAN_WEP_KEY_MAX - length);
        return p;
    }
};

TEST_F(ProfileStore, ProfileWriteStoresTheTextsInOrder)
{
    const WLAN_Profile_Ex p = SampleProfile("Home");
    ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&p));
    const std::string key = profileKey("Home");

    const std::vector<std::string> order = {
        "privacyInvoked", "ProfileName", "bssType",    "NetBand",     "SleepMode",  "ssid",         "rateCtrlEnable",
        "AdHocChannel",   "clist",       "CardCfgId",  "defaultkey",  "key0",       "keyLength0",   "key1",
        "keyLength1",     "key2",        "keyLength2", "key3",        "keyLength3", "ChannelIndex", "RateIndex",
        "IpAddress",      "NetMask",     "Gateway",    "DhcpEnabled", "DhcpServer", "LocalMAC",     "DnsServer",
        "PfMode",         "SetIP",       "WKeyFormat"};
    // Comparing whole lists catches a missing, an extra and a misplaced value alike. The profile
    // is infrastructure, so AdHocBand is not in the list, and neither are the two thresholds,
    // which a write does not store.
    EXPECT_EQ(valueNames(key), order);

    // Numbers are stored as decimal text, so WLAN_RATE_54M appears as "135", and the MAC address
    // as upper-case hex pairs with colons. AdHocChannel and clist hold one zero byte when there is
    // no ad hoc channel, which is why they are built with a length and not written as "". The
    // enciphered keys are checked in the next test.
    const std::pair<const char *, std::string> texts[] = {
        {"privacyInvoked", "1"},
        {"ProfileName", "Home"},
        {"bssType", "1"},
        {"NetBand", "15"},
        {"SleepMode", "2"},
        {"ssid", "HomeNet"},
        {"rateCtrlEnable", "1"},
        {"CardCfgId", keyprotect::DefaultCipherKeyText()},
        {"defaultkey", "2"},
        {"keyLength0", "16"},
        {"keyLength3", "16"},
        {"ChannelIndex", "6"},
        {"RateIndex", "135"},
        {"IpAddress", "192.168.1.20"},
        {"NetMask", "255.255.255.0"},
        {"Gateway", "192.168.1.1"},
        {"DhcpEnabled", "1"},
        {"DhcpServer", "192.168.1.254"},
        {"LocalMAC", "00:0C:41:12:34:56"},
        {"DnsServer", "192.168.1.1,8.8.8.8"},
        {"PfMode", "1"},
        {"SetIP", "1"},
        {"WKeyFormat", "2"},
        {"AdHocChannel", std::string(1, '\0')},
        {"clist", std::string(1, '\0')},
    };
    for (const auto &[name, text] : texts)
        EXPECT_EQ(storedText(key, name), text) << name;

    // Nothing of the driver registry lands on the adapter key.
    EXPECT_FALSE(stored(kAdapterKey, "NetworkSelectedName"));
    EXPECT_FALSE(stored(kAdapterKey, "TransmitRate11a"));
}

TEST_F(ProfileStore, StoredKeysAreTheReferenceCipherOfTheFirstKeyBytes)
{
    WLAN_Profile_Ex p = SampleProfile("Home");
    // Level 2 is the case where the key length, 13, is not a multiple of the cipher's 8-byte
    // block, so the padding is tested as well.
    p.Profile.Wep.EncryptionLevel = 2;
    ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&p));
    const std::string key = profileKey("Home");
    // The characters of this stored text are themselves the cipher key bytes, so the expected
    // result is worked out from what the profile holds.
    const std::string cardCfgId = storedText(key, "CardCfgId");
    const uint8_t *keys[] = {p.Profile.Wep.WepKey1, p.Profile.Wep.WepKey2, p.Profile.Wep.WepKey3,
                             p.Profile.Wep.WepKey4};
    for (int i = 0; i < 4; ++i) {
        std::vector<uint8_t> plain(keys[i], keys[i] + 13);
        // Three zero bytes bring the 13 key bytes to 16, which is two cipher blocks; the stored
        // text is then 32 hex digits. The true length is kept separately in keyLength, so a reader
        // can tell padding from key.
        plain.resize(16, 0);
        EXPECT_EQ(storedText(key, "key" + std::to_string(i)),
                  reference::Hex(reference::Blowfish(cardCfgId, plain, true)));
        EXPECT_EQ(storedText(key, "keyLength" + std::to_string(i)), "13");
    }
}

TEST_F(ProfileStore, DriverWriteStoresSelectedNamesAndTheTransmitRate)
{
    WLAN_Profile_Ex p = SampleProfile("Home");
    taminab::CopyText(p.Profile.cNetworkSelectedName, "HomeNet");
    taminab::CopyText(p.Profile.cProfileSelectedName, "Home");
    ASSERT_TRUE(WLAN_Write_Setting_To_DriverRegistry(&p.Profile));
    const std::vector<std::string> names = valueNames(kAdapterKey);
    // Stops the test here if the list is too short, since the lines below index into it and call
    // back().
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "NetworkSelectedName");
    EXPECT_EQ(names[1], "ProfileSelectedName");
    EXPECT_EQ(names.back(), "TransmitRate11a");
    EXPECT_EQ(storedText(kAdapterKey, "NetworkSelectedName"), "HomeNet");
    // The driver registry has its own rate numbers: the rate a profile stores as "135" is "7"
    // here.
    EXPECT_EQ(storedText(kAdapterKey, "TransmitRate11a"), "7");
    EXPECT_FALSE(stored(kAdapterKey, "ChannelIndex"));
    EXPECT_FALSE(stored(kAdapterKey, "RateIndex"));

    // The channel is still 6, yet the value name changes from TransmitRate11a to TransmitRate11b,
    // so on writing the rate picks the name. Mode 1 sends the call to the driver registry.
    p.Profile.Config.RateIndex = WLAN_RATE_5_5M;
    ASSERT_TRUE(WLAN_Write_Setting_To_Registry(&p.Profile, 1));
    EXPECT_EQ(storedText(kAdapterKey, "TransmitRate11b"), "3");
}

TEST_F(ProfileStore, EveryModeButOneIsTheProfileRegistry)
{
    // Mode 1 alone means the driver registry; zero, a negative number and larger ones all go to
    // the profile. Each mode gets its own profile name, so one round cannot pass on values left by
    // another.
    for (int32_t mode : {0, 2, -1, 7}) {
        WLAN_Profile_Ex p = SampleProfile("Mode" + std::to_string(mode));
        ASSERT_TRUE(WLAN_Write_Setting_To_Registry(&p.Profile, mode)) << mode;
        EXPECT_EQ(storedText(profileKey(p.Profile.cProfileName), "ChannelIndex"), "6") << mode;
        // Only the name is filled in, because it selects the key to read; the rate checked below
        // must therefore have come from the store.
        WLAN_Profile read{};
        taminab::CopyText(read.cProfileName, p.Profile.cProfileName);
        ASSERT_TRUE(WLAN_Read_Setting_From_Registry(&read, mode)) << mode;
        EXPECT_EQ(read.Config.RateIndex, WLAN_RATE_54M) << mode;
    }
    EXPECT_FALSE(stored(kAdapterKey, "ssid"));
}

TEST_F(ProfileStore, AdHocWritesBandAndChannelTexts)
{
    // Expected texts for band, variant and frequency. NetBand is stored from its low byte, so
    // 0x0104 becomes "4". With one 2.4 GHz band the frequency goes to AdHocChannel, except on
    // variant 2, where it goes to clist as "b2437". A 5 GHz frequency goes to clist with an "a" in
    // front on both variants tried. With bands 15 no channel is stored at all.
    const struct {
        const char *label;
        uint8_t variant;
        uint16_t netBand;
        uint8_t channel;
        uint16_t frequency;
        const char *storedNetBand, *adHocBand, *adHocChannel, *clist;
    } cases[] = {
        {"one 2.4 GHz band", 4, 12, 6, 2437, "12", "3", "2437", ""},
        {"several bands", 4, 15, 6, 2437, "15", "1", "", ""},
        {"802.11b only", 1, 4, 1, 2412, "4", "0", "2412", ""},
        {"802.11g only", 1, 8, 11, 2462, "8", "3", "2462", ""},
        {"high byte dropped", 1, 0x0104, 1, 2412, "4", "0", "2412", ""},
        {"5 GHz", 4, 3, 36, 5180, "3", "1", "", "a5180"},
        {"5 GHz on variant 2", 2, 3, 36, 5180, "3", "1", "", "a5180"},
        {"2.4 GHz on variant 2", 2, 12, 6, 2437, "12", "3", "", "b2437"},
    };
    for (const auto &c : cases) {
        // Set before the write because the variant decides which value gets the channel; it stays
        // in force for the read below.
        testdouble::SetHardwareVariant(c.variant);
        // The rows share one profile name, so a write also has to clear what the row before left:
        // "several bands" expects an empty AdHocChannel just after "2437" was stored there.
        WLAN_Profile_Ex p = SampleProfile("Cell");
        WLAN_Info &info = p.Profile.Config;
        info.OperatingModeID = WLAN_MODE_ADHOC;
        info.NetBand = c.netBand;
        info.Channel = c.channel;
        info.Frequency = c.frequency;
        ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry(&p.Profile)) << c.label;
        const std::string key = profileKey("Cell");
        EXPECT_EQ(storedText(key, "bssType"), "2") << c.label;
        // The sample record asks for power mode 2, but an ad hoc write stores "0".
        EXPECT_EQ(storedText(key, "SleepMode"), "0") << c.label;
        EXPECT_EQ(storedText(key, "NetBand"), c.storedNetBand) << c.label;
        EXPECT_EQ(storedText(key, "AdHocBand"), c.adHocBand) << c.label;
        // c_str() ends the text at the first zero byte, so a stored single zero compares equal to
        // "".
        EXPECT_EQ(storedText(key, "AdHocChannel").c_str(), std::string(c.adHocChannel)) << c.label;
        EXPECT_EQ(storedText(key, "clist").c_str(), std::string(c.clist)) << c.label;

        WLAN_Profile back{};
        taminab::CopyText(back.cProfileName, "Cell");
        ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry(&back)) << c.label;
        // Bands 15 left no channel in the store, so that row reads frequency 0; the others get
        // theirs back from AdHocChannel or clist.
        const bool oneChannel = c.netBand != 15;
        // The unary plus makes a promoted copy, so the macro does not bind a reference to the
        // field itself.
        EXPECT_EQ(+back.Config.Frequency, oneChannel ? c.frequency : 0) << c.label;
        EXPECT_EQ(back.Config.OperatingModeID, WLAN_MODE_ADHOC) << c.label;
    }
}

TEST_F(ProfileStore, ExtendedProfileReadsBackAsWritten)
{
    // The three levels overwrite the same profile with keys of growing length, so a key text or
    // length left from the level before would show.
    for (uint8_t level : {1, 2, 3}) {
        WLAN_Profile_Ex written = SampleProfile("Office");
        written.Profile.Wep.EncryptionLevel = level;
        ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&written));

        WLAN_Profile_Ex read{};
        taminab::CopyText(read.Profile.cProfileName, "Office");
        ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&read));
        const WLAN_Profile_Ex expected = Carried(written);
        // The narrow checks come first so that a failure names the part that differs; the last
        // comparison covers the whole record.
        EXPECT_EQ(read.Profile.Wep.EncryptionLevel, level);
        EXPECT_EQ(std::memcmp(read.Profile.Wep.WepKey3, expected.Profile.Wep.WepKey3, WLAN_WEP_KEY_MAX), 0);
        EXPECT_EQ(std::memcmp(&read.Ip, &expected.Ip, sizeof(read.Ip)), 0);
        EXPECT_EQ(std::memcmp(&read.Profile.Config, &expected.Profile.Config, sizeof(WLAN_Info)), 0);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof(read)), 0) << "level " << int(level);
    }
}

TEST_F(ProfileStore, AdHocProfileReadsBackItsChannel)
{
    testdouble::SetHardwareVariant(4);
    WLAN_Profile_Ex written = SampleProfile("Cell");
    WLAN_Info &c = written.Profile.Config;
    c.OperatingModeID = WLAN_MODE_ADHOC;
    c.NetBand = 12;
    c.Frequency = 2437;
    c.PowerMgmtMode = 0; // ad hoc stores no power saving
    ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&written));
    WLAN_Profile_Ex read{};
    taminab::CopyText(read.Profile.cProfileName, "Cell");
    ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&read));
    // The written record serves as its own expectation here: level 3 keeps all 16 key bytes, and
    // the fields the store does not carry are zero in the sample.
    EXPECT_EQ(std::memcmp(&read, &written, sizeof(read)), 0);
}

TEST_F(ProfileStore, FiveGigahertzChannelOnVariantTwoReadsBack)
{
    testdouble::SetHardwareVariant(2);
    // The values are planted directly, so this tests reading alone, and with just two values
    // present the read still succeeds.
    putText(profileKey("A"), "clist", "a5180");
    putText(profileKey("A"), "NetBand", "3");
    WLAN_Profile p{};
    taminab::CopyText(p.cProfileName, "A");
    ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry(&p));
    EXPECT_EQ(+p.Config.Frequency, 5180);

    // The same record is read again, so a result of 0 shows that the 5180 from the first read is
    // cleared and not left standing.
    putText(profileKey("A"), "clist", "a5181"); // not a channel of the table
    ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry(&p));
    EXPECT_EQ(+p.Config.Frequency, 0);
}

TEST_F(ProfileStore, LongSsidFillsThirtyTwoBytes)
{
    // 36 characters, of which the first 32 end with the digit 5; the last four are dropped on
    // reading.
    const std::string ssid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    putText(profileKey("Long"), "ssid", ssid);
    WLAN_Profile p{};
    taminab::CopyText(p.cProfileName, "Long");
    ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry(&p));
    EXPECT_EQ(p.Config.SSID_length, 32);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p.Config.SSID), 32), ssid.substr(0, 32));
}

TEST_F(ProfileStore, SsidLengthAboveThirtyTwoWritesThirtyTwoBytes)
{
    WLAN_Profile_Ex p = SampleProfile("Over");
    std::memset(p.Profile.Config.SSID, 'x', 32);
    // The length field claims far more than the 32-byte SSID holds. The write has to cap it at 32,
    // or it would take the bytes of the fields that follow into the stored text.
    p.Profile.Config.SSID_length = 200;
    ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry(&p.Profile));
    EXPECT_EQ(storedText(profileKey("Over"), "ssid"), std::string(32, 'x'));
}

TEST_F(ProfileStore, AbsentValuesKeepOrClearFieldsByTheirRule)
{
    // The key exists but holds no values, so the read succeeds and each field shows its rule for
    // an absent value.
    ASSERT_EQ(store().createKey(wlanreg::Root::LocalMachine, profileKey("Bare")), wlanreg::ERROR_SUCCESS);
    WLAN_Profile_Ex before = SampleProfile("Bare");
    WLAN_Info &c = before.Profile.Config;
    // The sample leaves these fields zero or empty. They get other values here because a kept zero
    // and a cleared field would look the same.
    c.RTSThreshold = 2347;
    c.FragThreshold = 2346;
    c.Frequency = 2437;
    taminab::CopyText(before.Profile.cNetworkSelectedName, "stale");
    WLAN_Profile_Ex read = before;
    ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&read));

    const WLAN_Info &r = read.Profile.Config;
    // Kept: bssType, the thresholds, the TCP/IP values and the profile modes.
    EXPECT_EQ(r.OperatingModeID, c.OperatingModeID);
    EXPECT_EQ(+r.RTSThreshold, 2347);
    EXPECT_EQ(+r.FragThreshold, 2346);
    EXPECT_EQ(std::memcmp(&read.Ip, &before.Ip, sizeof(read.Ip)), 0);
    EXPECT_EQ(read.ProfileMode, before.ProfileMode);
    EXPECT_EQ(read.SetIP, before.SetIP);
    EXPECT_EQ(read.WepKeyFormat, before.WepKeyFormat);
    // SSID bytes kept, its length cleared.
    EXPECT_EQ(std::memcmp(r.SSID, c.SSID, 32), 0);
    EXPECT_EQ(r.SSID_length, 0);
    // Everything else reads as 0 or empty.
    EXPECT_EQ(r.PowerMgmtMode, 0);
    EXPECT_EQ(+r.NetBand, 0);
    EXPECT_EQ(+r.Frequency, 0);
    EXPECT_EQ(r.Channel, 0);
    EXPECT_EQ(r.RateIndex, 0);
    // Without privacyInvoked the level becomes 0, and the read then leaves the key fields alone,
    // as the next two checks show.
    EXPECT_EQ(read.Profile.Wep.EncryptionLevel, 0);
    EXPECT_EQ(read.Profile.Wep.WepKeyToUse, before.Profile.Wep.WepKeyToUse); // privacy off: keys untouched
    EXPECT_EQ(std::memcmp(read.Profile.Wep.WepKey1, before.Profile.Wep.WepKey1, 16), 0);
    EXPECT_STREQ(read.Profile.cNetworkSelectedName, "");
}

TEST_F(ProfileStore, ThresholdsAndModesAreReadWhenPresent)
{
    // The planted texts differ from the sample the record starts with, for instance PfMode 3
    // against 1 and WKeyFormat 1 against 2, so a field that was merely kept would fail. The "0"
    // texts show that a present zero is stored into the field, unlike an absent value. The MAC
    // address is lower-case to show that reading accepts both cases.
    const std::string key = profileKey("Tuned");
    const std::pair<const char *, const char *> values[] = {
        {"RTSThreshold", "2347"}, {"FragThreshold", "256"}, {"bssType", "2"},     {"PfMode", "3"},
        {"SetIP", "0"},           {"WKeyFormat", "1"},      {"DhcpEnabled", "0"}, {"LocalMAC", "00:0c:41:ab:cd:ef"},
    };
    for (const auto &[name, text] : values)
        putText(key, name, text);
    WLAN_Profile_Ex p = SampleProfile("Tuned");
    ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&p));
    EXPECT_EQ(+p.Profile.Config.RTSThreshold, 2347);
    EXPECT_EQ(+p.Profile.Config.FragThreshold, 256);
    EXPECT_EQ(p.Profile.Config.OperatingModeID, WLAN_MODE_ADHOC);
    EXPECT_EQ(p.ProfileMode, 3);
    EXPECT_EQ(p.SetIP, 0);
    EXPECT_EQ(p.WepKeyFormat, 1);
    EXPECT_EQ(+p.Ip.blDhcpEnabled, 0);
    const uint8_t mac[6] = {0x00, 0x0C, 0x41, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(std::memcmp(p.Ip.LocalMAC, mac, 6), 0);
}

TEST_F(ProfileStore, DriverReadUsesTheRateValueOfTheChannel)
{
    // On reading, the channel picks the value name: 6 and 14 use TransmitRate11b, while 36 and 0
    // use TransmitRate11a. The text is then turned into the record's rate, so "7" gives
    // WLAN_RATE_54M, the rate a profile stores as "135".
    const struct {
        const char *channelIndex;
        const char *name;
        const char *text;
        uint8_t rate;
    } cases[] = {
        {"6", "TransmitRate11b", "3", WLAN_RATE_5_5M},
        {"14", "TransmitRate11b", "4", WLAN_RATE_11M},
        {"36", "TransmitRate11a", "7", WLAN_RATE_54M},
        {"0", "TransmitRate11a", "138", WLAN_RATE_108M},
    };
    for (const auto &c : cases) {
        // Without this, a rate value from an earlier row would stay beside the new one and could
        // hide a wrong choice of name. The result is not checked because in the first row there is
        // no key to delete yet.
        store().deleteKey(wlanreg::Root::LocalMachine, kAdapterKey); // a fresh adapter key per case
        putText(kAdapterKey, "ChannelIndex", c.channelIndex);
        putText(kAdapterKey, c.name, c.text);
        WLAN_Profile p{};
        ASSERT_TRUE(WLAN_Read_Setting_From_DriverRegistry(&p)); // the driver registry needs no name
        EXPECT_EQ(p.Config.RateIndex, c.rate) << c.name << "=" << c.text;
    }
}

TEST_F(ProfileStore, ProfileReadWithoutANameReadsNoTargetValue)
{
    putText(kAdapterKey, "ProfileSelectedName", "Home");
    // Placed where a read with an empty name would find it if it fell back to the adapter key.
    putText(kAdapterKey, "ssid", "DriverNet");
    WLAN_Profile_Ex p = SampleProfile("");
    const WLAN_Profile_Ex before = p;
    EXPECT_FALSE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&p));
    // The extended read refuses an empty name and leaves the record untouched byte for byte.
    EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0);

    EXPECT_FALSE(WLAN_Read_Setting_From_ProfileRegistry(&p.Profile));
    // The plain read also returns false, but by then it has filled the selected name from the
    // adapter key; the configuration is still as it was.
    EXPECT_STREQ(p.Profile.cProfileSelectedName, "Home");
    EXPECT_EQ(std::memcmp(&p.Profile.Config, &before.Profile.Config, sizeof(WLAN_Info)), 0);
}

TEST_F(ProfileStore, NamesThatLeaveTheProfileKeyAreRefused)
{
    // Steps to a parent key, a nested key, a lone backslash and an empty name. Each would address
    // something other than one direct child of Profiles, so both writes and the extended read turn
    // it down.
    for (const char *name : {"..\\..\\..\\Services\\x", "Home\\Sub", "\\", ""}) {
        const WLAN_Profile_Ex p = SampleProfile(name);
        EXPECT_FALSE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&p)) << name;
        EXPECT_FALSE(WLAN_Write_Setting_To_ProfileRegistry(&p.Profile)) << name;
        WLAN_Profile_Ex read = p;
        EXPECT_FALSE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&read)) << name;
    }
    std::vector<std::string> subkeys;
    // The listing fails because the adapter key itself does not exist: the refused writes created
    // nothing, not even a parent key.
    EXPECT_NE(store().enumSubkeys(wlanreg::Root::LocalMachine, kAdapterKey, &subkeys), wlanreg::ERROR_SUCCESS);
    EXPECT_TRUE(subkeys.empty());
}

TEST_F(ProfileStore, WithoutAnAdapterKeyValuesLandBelowTheRoot)
{
    testdouble::SetAdapterKeyPath("");
    const WLAN_Profile_Ex p = SampleProfile("Home");
    ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&p));
    // The path starts with "Profiles" and has no leading backslash; the list below is found on the
    // root itself, under the empty key.
    EXPECT_EQ(storedText("Profiles\\Home", "ssid"), "HomeNet");
    ASSERT_TRUE(WLAN_Write_ProfileList("\"Home\""));
    EXPECT_EQ(storedText("", "ProfileList"), "\"Home\"");
}

TEST_F(ProfileStore, WritesReportAStoreThatCannotBeWritten)
{
    setenv("WLAN_REGISTRY", dir_.c_str(), 1); // a folder: the store cannot open it
    // The reset makes the store look at the variable again; without it the file opened in set-up
    // would stay in use and the writes would succeed.
    wlanreg::Store::resetProcess();
    const WLAN_Profile_Ex p = SampleProfile("Home");
    EXPECT_FALSE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&p));
    EXPECT_FALSE(WLAN_Write_Setting_To_DriverRegistry(&p.Profile));
    EXPECT_FALSE(WLAN_Write_ProfileList("\"Home\""));
    char list[260];
    std::memset(list, 'x', sizeof(list));
    // Reading differs from writing here: it still returns true and clears the first four bytes, so
    // a caller sees an empty list and cannot tell from the result that the store failed to open.
    EXPECT_TRUE(WLAN_Read_ProfileList(list));
    EXPECT_EQ(std::memcmp(list, "\0\0\0\0", 4), 0);
}

TEST_F(ProfileStore, ProfileListRoundTripsWithinTheReadLimit)
{
    // Both calls return this same value although the store is usable, and the list calls below
    // work regardless of it.
    EXPECT_EQ(WLAN_Open_Registry(), 0x80000002u);
    EXPECT_EQ(WLAN_Close_Registry(), 0x80000002u);

    char list[1024];
    std::memset(list, 'x', sizeof(list));
    ASSERT_TRUE(WLAN_Read_ProfileList(list)); // absent: the first four bytes cleared
    EXPECT_EQ(std::memcmp(list, "\0\0\0\0", 4), 0);

    // The blank at the end is part of the text and has to survive both storing and reading.
    ASSERT_TRUE(WLAN_Write_ProfileList("\"Default\",\"Home\" "));
    EXPECT_EQ(storedText(kAdapterKey, "ProfileList"), "\"Default\",\"Home\" ");
    std::memset(list, 'x', sizeof(list));
    ASSERT_TRUE(WLAN_Read_ProfileList(list));
    EXPECT_STREQ(list, "\"Default\",\"Home\" ");

    // With its closing zero this text fills exactly 260 bytes, the most a read delivers; one
    // character more is refused further down.
    const std::string longest(259, 'n');
    ASSERT_TRUE(WLAN_Write_ProfileList(longest.c_str()));
    ASSERT_TRUE(WLAN_Read_ProfileList(list));
    EXPECT_EQ(std::string(list), longest);

    // A text that could not be read back is refused; the stored list stays.
    const std::string tooLong(260, 'n');
    EXPECT_FALSE(WLAN_Write_ProfileList(tooLong.c_str()));
    EXPECT_EQ(storedText(kAdapterKey, "ProfileList"), longest);
}

TEST_F(ProfileStore, AnUnreadableStoredListReadsEmpty)
{
    // Over the limit and without a comma, so there is no whole name to keep: the result is empty,
    // yet the call returns true.
    putText(kAdapterKey, "ProfileList", std::string(300, 'n'));
    char list[1024] = {};
    ASSERT_TRUE(WLAN_Read_ProfileList(list));
    EXPECT_STREQ(list, "");
}

// A list of n quoted names "P000".."Pnnn": 7 bytes a name with its comma.
std::string NameList(int names, const char *suffix = "")
{
    // n names take 7n - 1 bytes, as the first has no comma: 37 names are 258 bytes, 259 with one
    // blank, and 38 names are 265. The cases below use these sizes to land just under, on and over
    // the limit.
    std::string text;
    for (int i = 0; i < names; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "\"P%03d\"", i);
        text += (i ? "," : "") + std::string(name);
    }
    return text + suffix;
}

TEST_F(ProfileStore, AStoredListReadsAsTheWholeNamesThatFitAndOnlyAsText)
{
    struct Case {
        const char *what;
        uint32_t type;
        std::string stored;
        std::string read;
    };
    // A list above 259 bytes is cut back to the last comma outside quotes. In the quoted case 36
    // names take 251 bytes and the comma in "a,b comes at offset 254, inside the limit; cutting
    // there would leave half a name, so the result ends at 251. Text also ends at a stored zero
    // byte, and types other than the two text ones read as empty.
    const Case cases[] = {
        {"259 bytes, whole", wlanreg::REG_SZ, NameList(37, " "), NameList(37, " ")},
        {"260 bytes: the names and the blank that fits", wlanreg::REG_SZ, NameList(37, "  "), NameList(37, " ")},
        {"a name cut by the limit goes", wlanreg::REG_SZ, NameList(38), NameList(37)},
        {"300 names", wlanreg::REG_SZ, NameList(300, " "), NameList(37)},
        {"a comma inside quotes is no cut", wlanreg::REG_SZ, NameList(36) + ",\"a,b" + std::string(300, 'x') + "\"",
         NameList(36)},
        {"expandable text", wlanreg::REG_EXPAND_SZ, NameList(2), NameList(2)},
        {"stored with its zero", wlanreg::REG_SZ, NameList(2) + std::string(1, '\0') + "junk", NameList(2)},
        {"binary", wlanreg::REG_BINARY, NameList(2), ""},
        {"number", wlanreg::REG_DWORD, std::string("\x01\x00\x00\x00", 4), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows overwrite one value with changing types and lengths, so each read depends on
        // the type stored last.
        put(kAdapterKey, "ProfileList", c.type, c.stored);
        char list[1024];
        // The filler makes a missing closing zero visible, as the check below needs a zero within
        // the first 260 bytes.
        std::memset(list, 'x', sizeof(list));
        ASSERT_TRUE(WLAN_Read_ProfileList(list));
        // The bounded length keeps the string from running on through the filler if the read wrote
        // no zero.
        EXPECT_EQ(std::string(list, strnlen(list, 260)), c.read);
        EXPECT_LT(strnlen(list, sizeof list), 260u);
    }
}

TEST_F(ProfileStore, NullRecordsAreRefused)
{
    EXPECT_FALSE(WLAN_Read_ProfileList(nullptr));
    EXPECT_FALSE(WLAN_Write_ProfileList(nullptr));
    // Mode 1 tries the driver path with null and mode 0 in the next line the profile path.
    EXPECT_FALSE(WLAN_Read_Setting_From_Registry(nullptr, 1));
    EXPECT_FALSE(WLAN_Write_Setting_To_Registry(nullptr, 0));
    EXPECT_FALSE(WLAN_Read_Setting_From_ProfileRegistry_Ex(nullptr));
    EXPECT_FALSE(WLAN_Write_Setting_To_ProfileRegistry_Ex(nullptr));
}

} // namespace
