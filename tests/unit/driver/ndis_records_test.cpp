/*
 * Checks the byte layout of two records built from Network values: the 272-byte status block of
 * the current connection and the list of networks found. The tests make their input with sample,
 * change single fields, and read the result at fixed offsets, through at32 for 32-bit fields. A
 * moved field therefore shows up here as a wrong value at its offset.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ndis_records.h"

namespace wlandrv {
namespace {

// Copying avoids an unaligned read and takes the bytes in machine order. The offset is not
// checked: off + 4 must lie within b.
uint32_t at32(const std::vector<uint8_t> &b, size_t off)
{
    uint32_t v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}

Network sample(uint32_t mhz, int32_t rssi)
{
    Network n;
    n.ssid = "Sample";
    n.bssid = {0x00, 0x0C, 0x41, 0x01, 0x02, 0x03};
    n.frequencyMhz = mhz;
    n.rssiDbm = rssi;
    n.rates = {0x82, 0x84, 0x0C};
    n.beaconPeriod = 250;
    return n;
}

TEST(StatusBlock, FieldsAtTheirOffsets)
{
    // The turbo mode 0x1500 needs both the switch and a suitable frequency: 5250 has it only with
    // the switch on, and 2437 keeps 0x0A00 either way.
    struct Case {
        uint32_t mhz;
        bool turboSwitch;
        uint32_t mode;
    } cases[] = {{2437, false, 0x0A00},
                 {5180, false, 0x1400},
                 {5250, true, 0x1500},
                 {5250, false, 0x1400},
                 {2437, true, 0x0A00}};
    for (const auto &c : cases) {
        const Network n = sample(c.mhz, -50);
        const auto b = statusBlock(&n, c.turboSwitch, true);
        ASSERT_EQ(b.size(), 272u);
        EXPECT_EQ(b[96], 35) << "70 percent, halved";
        // The frequency fills the low half and the mode the high half: 2437 is 0x0985, so the
        // first case gives 0x0A000985.
        EXPECT_EQ(at32(b, 132), c.mhz | (c.mode << 16)) << c.mhz;
        EXPECT_EQ(0, std::memcmp(&b[148], n.bssid.data(), 6));
        EXPECT_EQ(at32(b, 192), 0u);
        EXPECT_EQ(at32(b, 208), 3u);
    }
    Network cell = sample(2412, -30);
    cell.adhoc = true;
    EXPECT_NE(at32(statusBlock(&cell, false, true), 192), 0u);
    EXPECT_EQ(statusBlock(&cell, false, true)[96], 45) << "90 percent";
    const auto idle = statusBlock(nullptr, false, false);
    EXPECT_EQ(at32(idle, 132), 0u);
    EXPECT_EQ(at32(idle, 208), 0u);
}

// The percentage is dBm + 120, held between 0 and 100: -50 gives 70, -10 would give 110 and is cut
// to 100, and -130 would give -10 and becomes 0.
TEST(StatusBlock, SignalPercentIsClamped)
{
    EXPECT_EQ(signalPercent(-10), 100);
    EXPECT_EQ(signalPercent(-50), 70);
    EXPECT_EQ(signalPercent(-120), 0);
    EXPECT_EQ(signalPercent(-130), 0);
}

TEST(BssidList, RecordsFollowTheStandardLayout)
{
    Network hidden = sample(5745, -61);
    hidden.hidden = true;
    hidden.wepKey = {1, 2, 3, 4, 5};
    Network cell = sample(2412, -70);
    cell.adhoc = true;
    const auto list = bssidList({sample(2437, -48), hidden, cell});
    // A 4-byte count comes first, then records of 104 bytes without gaps, 316 bytes here; an empty
    // list is the count alone.
    ASSERT_EQ(list.size(), 4u + 3 * 104);
    EXPECT_EQ(at32(list, 0), 3u);
    const size_t r0 = 4, r1 = 4 + 104, r2 = 4 + 208;
    EXPECT_EQ(at32(list, r0 + 0), 104u);
    EXPECT_EQ(list[r0 + 4], 0x00);
    EXPECT_EQ(list[r0 + 9], 0x03);
    EXPECT_EQ(at32(list, r0 + 12), 6u);
    EXPECT_EQ(0, std::memcmp(&list[r0 + 16], "Sample", 6));
    EXPECT_EQ(at32(list, r0 + 48), 0u);
    EXPECT_EQ(static_cast<int32_t>(at32(list, r0 + 52)), -48);
    EXPECT_EQ(at32(list, r0 + 64), 250u);
    // The record holds kilohertz, so 2437 MHz becomes 2437000.
    EXPECT_EQ(at32(list, r0 + 72), 2437000u);
    EXPECT_EQ(at32(list, r0 + 92), 1u);
    EXPECT_EQ(list[r0 + 96], 0x82);
    EXPECT_EQ(list[r0 + 98], 0x0C);
    EXPECT_EQ(list[r0 + 99], 0x00);
    EXPECT_EQ(at32(list, r1 + 12), 0u) << "a hidden network announces no name";
    EXPECT_EQ(list[r1 + 16], 0);
    // The only network with a WEP key is the one marked 1 here; the first record, without a key,
    // has 0.
    EXPECT_EQ(at32(list, r1 + 48), 1u);
    EXPECT_EQ(at32(list, r1 + 72), 5745000u);
    EXPECT_EQ(at32(list, r2 + 92), 0u);
    EXPECT_EQ(bssidList({}).size(), 4u);
}

} // namespace
} // namespace wlandrv

namespace wlandrv {
namespace {

TEST(StatusBlock, NetworkStillRefusingTheCardIsNamedWithoutTheLinkBit)
{
    const Network n = sample(2462, -60);
    const auto b = statusBlock(&n, false, true, false);
    EXPECT_EQ(at32(b, 132), 2462u | (0x0A00u << 16));
    EXPECT_EQ(0, std::memcmp(&b[148], n.bssid.data(), 6));
    EXPECT_EQ(at32(b, 192), 0u);
    // Bit 0 stands for the radio and bit 1 for the link: a joined network gives 3, this one 1, and
    // the idle block 0.
    EXPECT_EQ(at32(b, 208), 1u) << "radio on, no link";
}

} // namespace
} // namespace wlandrv
