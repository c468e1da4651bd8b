// Site survey: the scan, the wait and the conversion of the driver's list.
#include <algorithm>
#include <cstring>

#include "driver_script.h"
#include "emulated_windows.h"
#include "library_fixture.h"

namespace testdouble {
namespace {

// The size of one record in the driver's list, not of a WLAN_Survey_Entry.
constexpr size_t kRecordSize = 104;
// The first read offers room for this many records: 4 + 101 * 104 = 10508 bytes.
constexpr size_t kMaxEntries = 101;

// One network as the driver would list it. The defaults describe an open 2.4 GHz infrastructure
// cell on channel 6 with b rates, and ssidLength is separate from ssid so that the two can
// disagree.
struct Station {
    uint8_t mac[6] = {0x00, 0x0C, 0x41, 0x01, 0x02, 0x03};
    std::string ssid = "net";
    uint32_t ssidLength = 3;
    uint32_t privacy = 0;
    int32_t rssi = -50;
    uint32_t beacon = 100;
    uint32_t frequencyKhz = 2437000;
    uint32_t infrastructure = 1;
    std::vector<uint8_t> rates = {0x82, 0x84, 0x8B, 0x96};
};

// Uses memcpy because the offset need not be aligned for a 32-bit value. The buffer must already
// reach offset + 4.
void Put32(std::vector<uint8_t> &b, size_t offset, uint32_t v) { std::memcpy(&b[offset], &v, 4); }

// The driver's list: u32 item count, then 104-byte records.
std::vector<uint8_t> BssidList(const std::vector<Station> &stations, uint32_t itemCount)
{
    std::vector<uint8_t> b(4 + stations.size() * kRecordSize);
    // The count is passed in separately, so a list can announce more records than it holds.
    Put32(b, 0, itemCount);
    for (size_t i = 0; i < stations.size(); ++i) {
        const Station &s = stations[i];
        const size_t r = 4 + i * kRecordSize;
        Put32(b, r, kRecordSize);
        std::memcpy(&b[r + 4], s.mac, 6);
        Put32(b, r + 12, s.ssidLength);
        std::memcpy(&b[r + 16], s.ssid.data(), std::min<size_t>(s.ssid.size(), 32));
        Put32(b, r + 48, s.privacy);
        Put32(b, r + 52, static_cast<uint32_t>(s.rssi));
        Put32(b, r + 64, s.beacon);
        Put32(b, r + 72, s.frequencyKhz);
        Put32(b, r + 92, s.infrastructure);
        // The record has room for eight rates. Unused places stay zero, and further rates are
        // dropped.
        std::copy_n(s.rates.begin(), std::min<size_t>(s.rates.size(), 8), b.begin() + static_cast<long>(r + 96));
    }
    return b;
}

int g_pumpCalls = 0;
void CountingPump() { ++g_pumpCalls; }

// The times the scan wait handed to the waiting pump.
std::vector<uint32_t> g_waits;

// Installs both message pumps but does not open an adapter; each test does that itself, because
// some need a particular matching ID.
class SurveyTest : public LibraryTest {
protected:
    // Waits out the time it is given on the fake clock.
    static void WaitingPump(uint32_t milliseconds)
    {
        g_waits.push_back(milliseconds);
        // Moves the clock forward by the requested time. On a clock that stands still, the
        // library's wait would otherwise not come to an end.
        setTick(win32::GetTickCount() + milliseconds);
    }

    void SetUp() override
    {
        LibraryTest::SetUp();
        g_pumpCalls = 0;
        g_waits.clear();
        win32::SetMessagePump(CountingPump);
        win32::SetMessageWait(WaitingPump);
    }
    void TearDown() override
    {
        // Both hooks are removed before the base class closes the adapter and takes away the fake
        // clock.
        win32::SetMessageWait(nullptr);
        win32::SetMessagePump(nullptr);
        LibraryTest::TearDown();
    }

    // Scripts the list, runs the survey and returns the entries it counted. The 0xCC fill exposes
    // bytes the conversion does not write.
    std::vector<WLAN_Survey_Entry> survey(const std::vector<Station> &stations, uint8_t rescan = 0,
                                          uint8_t expected = 1)
    {
        drv.answer(kOidBssidList, Answer{BssidList(stations, static_cast<uint32_t>(stations.size()))});
        std::vector<WLAN_Survey_Entry> entries(kMaxEntries);
        std::memset(entries.data(), 0xCC, entries.size() * sizeof(WLAN_Survey_Entry));
        int32_t count = -1;
        EXPECT_EQ(WLAN_Get_Site_Survey(entries.data(), &count, rescan), expected);
        // Relies on the library writing the count on failure too: a count left at -1 would become
        // a huge size and make resize throw.
        entries.resize(static_cast<size_t>(count));
        return entries;
    }
};

struct ChannelCase {
    uint32_t frequencyKhz;
    // Not passed to the library directly; the loop turns it into a matching ID that makes the
    // library pick this variant.
    uint8_t variant;
    std::vector<uint8_t> rates;
    uint8_t channel, band, turbo;
};

TEST_F(SurveyTest, ChannelBandAndTurboFromFrequencyRatesAndVariant)
{
    const ChannelCase cases[] = {
        {2412000, 4, {0x82}, 1, 0, 0},
        {2437000, 4, {0x82, 0x84, 0x8B, 0x96}, 6, 0, 0},
        {2437000, 4, {0x82, 0x84, 0x8C}, 6, 3, 0}, // 12 (6 Mbit/s) on the dual-band card
        {2437000, 2, {0x82, 0x84, 0x8C}, 6, 0, 0}, // any other variant stays 802.11b
        {2437000, 1, {0x0C}, 6, 0, 0},
        {2462000, 4, {0x09, 0xEC}, 11, 3, 0}, // 108 with the basic bit
        {2462000, 4, {0x09, 0x36}, 11, 0, 0}, // 54 counts only in the status rates
        {5180000, 4, {}, 36, 1, 0},
        {5745000, 4, {}, 149, 1, 0},
        {5250000, 4, {}, 50, 1, 1},
        {5280000, 4, {}, 56, 1, 0},
        {5800000, 1, {}, 160, 1, 1},
        {5250500, 4, {}, 50, 1, 0},                    // not exactly a turbo frequency
        {5955000, 4, {}, 1, WLAN_STATUS_BAND_6GHZ, 0}, // 6 GHz channels by their own numbers
        {6415000, 4, {}, 93, WLAN_STATUS_BAND_6GHZ, 0},
        {7115000, 4, {}, 233, WLAN_STATUS_BAND_6GHZ, 0},
    };
    for (const ChannelCase &c : cases) {
        const std::string id = c.variant == 4 ? "PCI\\VEN_1&DEV_0013" : c.variant == 2 ? "PCI\\VEN_1&DEV_0012" : "X";
        WLAN_Close_Adapter();
        drv.reset();
        registry().deleteKey(wlanreg::Root::LocalMachine, ClassBaseKey(family()));
        openAdapter(id);
        Station s;
        s.frequencyKhz = c.frequencyKhz;
        s.rates = c.rates;
        const auto entries = survey({s});
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Channel, c.channel) << c.frequencyKhz;
        EXPECT_EQ(entries[0].Band, c.band) << c.frequencyKhz << " variant " << int(c.variant);
        EXPECT_EQ(entries[0].Turbo, c.turbo) << c.frequencyKhz;
    }
}

TEST_F(SurveyTest, FieldsOfAnEntry)
{
    openAdapter();
    Station s;
    s.ssid = "office";
    s.ssidLength = 6;
    s.privacy = 1;
    // -10 + 120 = 110, which is above the cap and becomes 100.
    s.rssi = -10;
    // Does not fit the entry's 16-bit period, so the low half, 0x0064, is what remains.
    s.beacon = 0x10064;
    s.infrastructure = 0;
    const auto entries = survey({s});
    ASSERT_EQ(entries.size(), 1u);
    const WLAN_Survey_Entry &e = entries[0];
    EXPECT_EQ(std::memcmp(e.BSSID, s.mac, 6), 0);
    EXPECT_EQ(e.SSID_length, 6);
    EXPECT_EQ(std::memcmp(e.SSID, "office", 6), 0);
    for (int i = 6; i < 32; ++i)
        EXPECT_EQ(e.SSID[i], 0) << i;
    EXPECT_EQ(e.Signal, 100);
    EXPECT_EQ(e.Privacy, 1);
    EXPECT_EQ(e.Reserved1, 0);
    EXPECT_EQ(+e.BeaconPeriod, 0x0064);
    EXPECT_EQ(e.Infrastructure, 0);
}

TEST_F(SurveyTest, SignalIsRssiPlus120InEightBits)
{
    openAdapter();
    // The sum is taken in eight bits and then capped. For -136 it is -16, which wraps to 240 and
    // is cut to 100, whereas a clamp at zero would give 0.
    const std::pair<int32_t, uint8_t> cases[] = {{-50, 70}, {-10, 100}, {-20, 100}, {-21, 99},
                                                 {-120, 0}, {-100, 20}, {-136, 100}}; // -136: low byte 120, 240 capped
    for (const auto &[rssi, signal] : cases) {
        Station s;
        s.rssi = rssi;
        EXPECT_EQ(survey({s}).at(0).Signal, signal) << rssi;
    }
}

TEST_F(SurveyTest, SsidLongerThanThirtyTwoFillsThirtyTwoBytes)
{
    openAdapter();
    Station s;
    s.ssid = std::string(32, 'w');
    // Announces more than the field holds; copying 40 bytes would run past the SSID.
    s.ssidLength = 40;
    const auto entries = survey({s});
    EXPECT_EQ(entries.at(0).SSID_length, 32);
    EXPECT_EQ(entries.at(0).SSID[31], 'w');
    EXPECT_EQ(entries.at(0).BSSID[0], s.mac[0]) << "the next field is intact";
}

TEST_F(SurveyTest, CountComesFromTheByteCountNotTheItemCount)
{
    openAdapter();
    std::vector<Station> three(3);
    std::vector<uint8_t> list = BssidList(three, 50);
    // Two full records and 103 bytes of a third: (315 - 4) / 104 = 2, remainder 103. The partial
    // record is dropped, and the item count of 50 is ignored.
    drv.answer(kOidBssidList, Answer{list, static_cast<int64_t>(4 + 2 * kRecordSize + 103)});
    std::vector<WLAN_Survey_Entry> entries(kMaxEntries);
    int32_t count = -1;
    EXPECT_EQ(WLAN_Get_Site_Survey(entries.data(), &count, 0), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(g_pumpCalls, 2) << "one round of messages per record";

    // Sizes below the 4-byte header, 0 and 3, must give no records, so the header cannot simply be
    // subtracted in unsigned arithmetic. For 100000 the division gives 961, which is cut to 101.
    const std::pair<int64_t, int32_t> cases[] = {
        {4, 0}, {0, 0}, {3, 0}, {4 + 101 * kRecordSize, 101}, {100000, 101}}; // a count past the buffer is not believed
    for (const auto &[written, expected] : cases) {
        drv.answer(kOidBssidList, Answer{BssidList({}, 0), written});
        EXPECT_EQ(WLAN_Get_Site_Survey(entries.data(), &count, 0), 1);
        EXPECT_EQ(count, expected) << written;
    }
}

TEST_F(SurveyTest, HundredAndOneRecordsFillTheBufferAndConvert)
{
    openAdapter();
    std::vector<Station> many(kMaxEntries);
    for (size_t i = 0; i < many.size(); ++i)
        many[i].mac[5] = static_cast<uint8_t>(i);
    const auto entries = survey(many);
    ASSERT_EQ(entries.size(), kMaxEntries);
    EXPECT_EQ(entries[100].BSSID[5], 100);
    EXPECT_EQ(drv.requests().back().length, 10508u);
}

// Station i carries its index in the BSSID; the signals repeat, so ties are cut too.
std::vector<Station> Crowd(size_t count)
{
    std::vector<Station> crowd(count);
    for (size_t i = 0; i < count; ++i) {
        crowd[i].mac[4] = static_cast<uint8_t>(i >> 8);
        crowd[i].mac[5] = static_cast<uint8_t>(i);
        // Spreads the RSSI from -21 to -119 and repeats after 99 stations, so stations 0 and 99
        // are equally strong. The signals run from 99 down to 1 and avoid both the cap and zero.
        crowd[i].rssi = -21 - static_cast<int32_t>(i * 37 % 99);
    }
    return crowd;
}

// Reads back the index that Crowd put into the last two address bytes.
size_t IndexOf(const WLAN_Survey_Entry &e) { return static_cast<size_t>(e.BSSID[4]) << 8 | e.BSSID[5]; }

TEST_F(SurveyTest, MoreNetworksThanTheBufferHoldsGiveTheStrongestInTheDriversOrder)
{
    openAdapter();
    // One network too many, a moderate crowd and a large one.
    for (size_t inRange : {size_t{102}, size_t{150}, size_t{256}}) {
        SCOPED_TRACE(inRange);
        drv.clearLog();
        const std::vector<Station> crowd = Crowd(inRange);
        const auto entries = survey(crowd);
        ASSERT_EQ(entries.size(), kMaxEntries);
        std::vector<bool> kept(inRange, false);
        for (size_t i = 0; i < entries.size(); ++i) {
            const size_t index = IndexOf(entries[i]);
            ASSERT_LT(index, inRange);
            kept[index] = true;
            EXPECT_EQ(entries[i].Signal, crowd[index].rssi + 120);
            if (i > 0) {
                // Strictly rising indexes also rule out the same station being returned twice.
                EXPECT_LT(IndexOf(entries[i - 1]), index) << "the driver's order";
            }
        }
        // Both start values lie outside the range Crowd produces, so the first station of each
        // group replaces them.
        int32_t weakestKept = 0, strongestLeft = -120;
        for (size_t i = 0; i < inRange; ++i) {
            if (kept[i])
                weakestKept = std::min(weakestKept, crowd[i].rssi);
            else
                strongestLeft = std::max(strongestLeft, crowd[i].rssi);
        }
        // Equality is allowed because stations of the same strength can fall on both sides of the
        // cut.
        EXPECT_GE(weakestKept, strongestLeft);
        const auto &reads = drv.requests();
        ASSERT_EQ(reads.size(), 2u) << "one read, then one of the size the driver named";
        EXPECT_EQ(reads[1].length, 4 + inRange * kRecordSize);
        EXPECT_EQ(drv.openHandleCount(), 1u) << "a short buffer keeps the adapter open";
        EXPECT_TRUE(drv.openCalls().empty()) << "no reopen";
    }
}

TEST_F(SurveyTest, UnbelievableListSizeGivesAnEmptyCountAndFalse)
{
    openAdapter();
    // Four bytes more than 1 MiB. By comparison, the 256 networks of the previous test need 4 +
    // 256 * 104 = 26628 bytes and are read a second time.
    Answer huge{std::vector<uint8_t>((1u << 20) + 4)};
    drv.answer(kOidBssidList, huge);
    std::vector<WLAN_Survey_Entry> entries(kMaxEntries);
    int32_t count = -1;
    EXPECT_EQ(WLAN_Get_Site_Survey(entries.data(), &count, 0), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(drv.requests().size(), 1u) << "no second read of an unbelievable size";
}

TEST_F(SurveyTest, RescanWaitsMoreThanTwoSecondsWithMessagesThenRecordsTheConnection)
{
    openAdapter();
    setTickStep(100); // every reading of the clock advances it
    const uint32_t before = win32::GetTickCount();
    const auto entries = survey({Station{}}, 1);
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(drv.requestOids(), (std::vector<uint32_t>{kOidListScan, kOidBssidList}));
    EXPECT_EQ(drv.requests()[0].type, 1);
    EXPECT_EQ(drv.requests()[0].length, 0u);
    // The wait must exceed 2000 ms, so with one-millisecond ticks the earliest end is 2001 after
    // it starts, the bound used for the first wait below.
    EXPECT_GT(win32::GetTickCount() - before, 2000u);
    ASSERT_FALSE(g_waits.empty()) << "messages are processed throughout the wait";
    EXPECT_LE(g_waits.front(), 2001u) << "no wait goes past the deadline";
    // The scan wait goes through the waiting pump alone; this one call belongs to converting the
    // single record.
    EXPECT_EQ(g_pumpCalls, 1) << "once per record";
    setTickStep(0);

    // The scan counts as a connection event for the out-of-range rule.
    drv.answer(kOidVendorStatus, Answer{VendorBlock{}.bytes()});
    drv.answerU32(kOidConnectStatus, 1);
    const uint32_t scanEnd = win32::GetTickCount();
    // The adapter was opened at tick 1000, more than 16000 ms before this point. Without the scan
    // as a new event, the state would be out of range.
    setTick(scanEnd + 14000);
    WLAN_Info info{};
    EXPECT_EQ(WLAN_Get_Info(&info), 1);
    EXPECT_EQ(info.StationState, WLAN_STATION_STATE_SCANNING);
}

TEST_F(SurveyTest, RefusedScanOrFailedListGiveAnEmptyCountAndFalse)
{
    openAdapter();
    drv.answer(kOidListScan, Answer{{}, -1, true});
    EXPECT_TRUE(survey({Station{}}, 1, 0).empty());
    // After the refused scan the list is not read, although an answer for it is scripted.
    EXPECT_EQ(drv.requestOids(), std::vector<uint32_t>{kOidListScan});

    drv.answer(kOidBssidList, Answer{{}, -1, true});
    std::vector<WLAN_Survey_Entry> entries(kMaxEntries);
    // A nonzero start shows that the count is really set to 0 on failure, also when the entries
    // pointer is null.
    int32_t count = 9;
    EXPECT_EQ(WLAN_Get_Site_Survey(entries.data(), &count, 0), 0);
    EXPECT_EQ(count, 0);
    count = 9;
    EXPECT_EQ(WLAN_Get_Site_Survey(nullptr, &count, 0), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(WLAN_Get_Site_Survey(entries.data(), nullptr, 0), 0);
}

TEST_F(SurveyTest, StartSiteSurveyIsTheScanRequest)
{
    openAdapter();
    // Returns as soon as the request is accepted; unlike a survey with rescan, it does not go on
    // to read the list.
    EXPECT_EQ(WLAN_Start_Site_Survey(), 1);
    EXPECT_EQ(drv.requestOids(), std::vector<uint32_t>{kOidListScan});
    drv.answer(kOidListScan, Answer{{}, -1, true});
    EXPECT_EQ(WLAN_Start_Site_Survey(), 0);
}

} // namespace
} // namespace testdouble
