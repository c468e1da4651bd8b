/*
 * Compares the size of WLAN_Profile_Ex as a C source and as this C++ source see it, then checks
 * the conversions between speeds, rate codes, frequencies and channels against fixed values.
 */
#include "wlan_records.h"

#include <gtest/gtest.h>

extern "C" int wlan_records_c_size_of_profile_ex(void);

TEST(Records, CAndCppAgreeOnLayout)
{
    EXPECT_EQ(wlan_records_c_size_of_profile_ex(), static_cast<int>(sizeof(WLAN_Profile_Ex)));
}

TEST(Records, RateCodeOfSpeedFollowsTable)
{
    // Speeds count tenths of a Mbps. One without a rate code of its own comes back as its low
    // byte: 0x123 gives 0x23, and -1 gives 0xFF.
    struct Case {
        int32_t speed;
        uint8_t code;
    } cases[] = {
        {10, 0x00},  {55, 0x02},   {110, 0x03}, {60, 0x80},    {180, 0x83},
        {540, 0x87}, {1080, 0x8A}, {-1, 0xFF},  {0x123, 0x23}, {0, 0x00},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WLAN_RateCodeOfSpeed(c.speed), c.code) << c.speed;
}

TEST(Records, SpeedOfRateCodeIsInverse)
{
    for (size_t i = 0; i < WLAN_RATE_SPEED_COUNT; ++i)
        EXPECT_EQ(WLAN_RateCodeOfSpeed(WLAN_SpeedOfRateCode(WLAN_RATE_SPEEDS[i].code)), WLAN_RATE_SPEEDS[i].code);
    // An unlisted code gives speed 0, which converts to 0x00, so the round trip holds only for
    // codes in the table.
    EXPECT_EQ(WLAN_SpeedOfRateCode(0x42), 0);
}

TEST(Records, ChannelFrequencyTable)
{
    EXPECT_EQ(WLAN_CHANNEL_FREQUENCY_COUNT, 29u);
    EXPECT_EQ(WLAN_ChannelFrequencyIndex(2412), 0);
    EXPECT_EQ(WLAN_ChannelFrequencyIndex(2462), 10);
    EXPECT_EQ(WLAN_ChannelFrequencyIndex(5180), 11);
    EXPECT_EQ(WLAN_ChannelFrequencyIndex(5825), 23);
    EXPECT_EQ(WLAN_ChannelFrequencyIndex(5210), 24);
    EXPECT_EQ(WLAN_ChannelFrequencyIndex(2484), -1);
    for (uint32_t f : {5210u, 5250u, 5290u, 5760u, 5800u})
        EXPECT_TRUE(WLAN_IsTurboFrequency(f)) << f;
    for (uint32_t f : {5180u, 5280u, 2437u, 0u})
        EXPECT_FALSE(WLAN_IsTurboFrequency(f)) << f;
}

TEST(Records, ChannelOfFrequency)
{
    // The numbers fit (MHz - 2407) / 5 in the 2.4 GHz band and (MHz - 5000) / 5 above: 5745 gives
    // 149.
    struct Case {
        uint32_t mhz;
        uint8_t channel;
    } cases[] = {
        {2412, 1}, {2437, 6}, {2462, 11}, {5180, 36}, {5250, 50}, {5280, 56}, {5745, 149}, {5825, 165},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WLAN_ChannelOfFrequency(c.mhz), c.channel) << c.mhz;
}
