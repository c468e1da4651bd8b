/*
 * Checks the record that FillDefaultProfile writes, once from the state's default setting on a
 * first run and once with fixed values, and the rule that turns a channel into a frequency. The
 * record tests start from memory filled with 0x77, so a field that the fill leaves out shows up as
 * a wrong value and cannot pass as a zero. The fixture puts the default setting into the state
 * before the test body runs, and a test may still change the state before it calls the fill.
 */
#include "rules/default_profile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rules/record_text.h"

namespace monitor {
namespace {

// WLAN.INI's DefaultSetting as the state holds it.
void SetFirstRunSettings(MonitorState &state)
{
    state.DefaultMode = 0x100; // only the low byte counts
    state.DefaultChannel = 36;
    state.NetBand = 0x1000C;
    state.DefaultSSID = "lab";
    state.defaultIp = {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "0.0.0.0", 0};
}

WLAN_Profile_Ex Dirty()
{
    WLAN_Profile_Ex profile;
    std::memset(&profile, 0x77, sizeof profile);
    // The name field gets a zero in its last byte, so reading it as text stops inside the field
    // even if the fill never touches it.
    profile.Profile.cProfileName[sizeof profile.Profile.cProfileName - 1] = 0;
    return profile;
}

TEST(DefaultChannelFrequency, ByBand)
{
    EXPECT_EQ(DefaultChannelFrequency(-3), 0);
    EXPECT_EQ(DefaultChannelFrequency(0), 0);
    EXPECT_EQ(DefaultChannelFrequency(1), 2412);
    EXPECT_EQ(DefaultChannelFrequency(14), 2477);
    // Channel 36 gives 5000 + 5 * 36 = 5180, while channel 1 gives 2407 + 5 * 1 = 2412, so the two
    // bands count from different bases.
    EXPECT_EQ(DefaultChannelFrequency(36), 5180);
}

class FillDefaultProfileTest : public testing::Test {
protected:
    FillDefaultProfileTest() { SetFirstRunSettings(state); }
    MonitorState state;
};

TEST_F(FillDefaultProfileTest, FirstRunTakesTheDefaultSetting)
{
    WLAN_Profile_Ex p = Dirty();
    FillDefaultProfile(p, state, true);
    const WLAN_Info &c = p.Profile.Config;
    EXPECT_EQ(TextOfField(p.Profile.cProfileName), "Default");
    // The stored mode 0x100 has the low byte 0, so the record gets 0.
    EXPECT_EQ(c.OperatingModeID, 0);
    EXPECT_EQ(c.Channel, 36);
    EXPECT_EQ(c.SSID_length, 3);
    // Four bytes are compared, so the zero behind the three letters is checked as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(c.SSID), 4), std::string("lab\0", 4));
    EXPECT_EQ(uint16_t{c.Frequency}, 5180);
    // 0x1000C is cut to its low 16 bits, 0x000C.
    EXPECT_EQ(uint16_t{c.NetBand}, 0x000C);
    EXPECT_EQ(c.RateIndex, 4);
    EXPECT_EQ(TextOfField(p.Ip.cIpAddress), "10.0.0.5");
    EXPECT_EQ(TextOfField(p.Ip.cNetMask), "255.0.0.0");
    EXPECT_EQ(TextOfField(p.Ip.cGateway), "10.0.0.1");
    EXPECT_EQ(TextOfField(p.Ip.cDnsServer), "10.0.0.2");
    EXPECT_EQ(int32_t{p.Ip.blDhcpEnabled}, 0);
    EXPECT_EQ(p.SetIP, 0);
    EXPECT_EQ(p.Profile.Wep.EncryptionLevel, 0);
    EXPECT_EQ(p.Profile.Wep.WepKey4[15], 0);
    EXPECT_EQ(p.Profile.Wep.Reserved2[259], 0);
    EXPECT_EQ(p.Profile.Wep.PassPhraseUsed, 0);
    EXPECT_EQ(p.Profile.Config.PowerMgmtMode, 0x77); // outside the table: kept
}

TEST_F(FillDefaultProfileTest, OtherwiseTheFixedValues)
{
    WLAN_Profile_Ex p = Dirty();
    FillDefaultProfile(p, state, false);
    const WLAN_Info &c = p.Profile.Config;
    EXPECT_EQ(c.OperatingModeID, 1);
    EXPECT_EQ(c.Channel, 0);
    EXPECT_EQ(c.SSID_length, 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(c.SSID), 7), "zanthor");
    EXPECT_EQ(c.SSID[7], 0);
    // The frequency does not follow from the channel here: channel 0 would give 0.
    EXPECT_EQ(uint16_t{c.Frequency}, 2437);
    EXPECT_EQ(uint16_t{c.NetBand}, 15);
    EXPECT_EQ(TextOfField(p.Ip.cIpAddress), "0.0.0.0");
    EXPECT_EQ(TextOfField(p.Ip.cNetMask), "255.255.255.0");
    EXPECT_EQ(TextOfField(p.Ip.cDnsServer), "0.0.0.0");
    EXPECT_EQ(int32_t{p.Ip.blDhcpEnabled}, 1);
}

TEST_F(FillDefaultProfileTest, LongDefaultSsidIsCutToTheField)
{
    state.DefaultSSID = std::string(40, 's');
    WLAN_Profile_Ex p = Dirty();
    FillDefaultProfile(p, state, true);
    // All 32 bytes hold text and no zero ends it, so readers have to go by SSID_length.
    EXPECT_EQ(p.Profile.Config.SSID_length, 32);
    EXPECT_EQ(p.Profile.Config.SSID[31], 's');
}

} // namespace
} // namespace monitor
