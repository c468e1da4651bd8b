// The registry exports of the built library, with its own module state: before any
// adapter is opened the key path is empty and values land below the root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "registry_store.h"
#include "taminab.h"

namespace {

class LibraryRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/adapterlib-library-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The variable is set before the reset so that the process store, when next used, opens
        // the file of this test and not one from an earlier test.
        setenv("WLAN_REGISTRY", (dir_ / "registry.db").c_str(), 1);
        wlanreg::Store::resetProcess();
    }
    void TearDown() override
    {
        // The store is reset while its folder still exists; only then is the folder removed, with
        // errors ignored so that clean-up cannot fail the test.
        wlanreg::Store::resetProcess();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path dir_;
};

TEST_F(LibraryRegistry, ProfileRoundTripBeforeAnAdapterIsOpened)
{
    for (uint8_t level : {1, 2, 3}) {
        WLAN_Profile_Ex written{};
        std::strcpy(written.Profile.cProfileName, "Home");
        written.Profile.Config.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
        written.Profile.Config.Channel = 40;
        std::memcpy(written.Profile.Config.SSID, "Lab", 3);
        written.Profile.Config.SSID_length = 3;
        written.Profile.Config.NetBand = WLAN_BANDS_5GHZ_ONLY;
        written.Profile.Wep.EncryptionLevel = level;
        written.Profile.Wep.WepKeyToUse = 1;
        for (int i = 0; i < 16; ++i)
            written.Profile.Wep.WepKey2[i] = uint8_t(0x40 + i);
        // Level 1 carries 5 key bytes, level 2 carries 13 and level 3 all 16. The bytes beyond are
        // zeroed because they do not come back: at level 1 the key is 0x40 to 0x44 followed by
        // eleven zeros, and the byte comparison below needs both sides alike.
        const size_t keyLength = level == 1 ? 5 : level == 2 ? 13 : 16;
        std::memset(written.Profile.Wep.WepKey2 + keyLength, 0, 16 - keyLength);
        std::strcpy(written.Ip.cIpAddress, "10.0.0.2");
        written.SetIP = 1;
        ASSERT_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex(&written));

        WLAN_Profile_Ex read{};
        std::strcpy(read.Profile.cProfileName, "Home");
        ASSERT_TRUE(WLAN_Read_Setting_From_ProfileRegistry_Ex(&read));
        EXPECT_EQ(std::memcmp(&read, &written, sizeof(read)), 0) << "level " << int(level);
    }
    // The key is looked up without any prefix, which shows that an empty adapter path puts the
    // profile directly below the root.
    wlanreg::Value ssid;
    EXPECT_EQ(wlanreg::Store::process().queryValue(wlanreg::Root::LocalMachine, "Profiles\\Home", "ssid", &ssid),
              wlanreg::ERROR_SUCCESS);
}

TEST_F(LibraryRegistry, ProfileListRoundTrip)
{
    ASSERT_TRUE(WLAN_Write_ProfileList("\"Default\",\"Home\""));
    char list[1024] = {};
    ASSERT_TRUE(WLAN_Read_ProfileList(list));
    EXPECT_STREQ(list, "\"Default\",\"Home\"");
}

} // namespace
