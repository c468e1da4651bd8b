// WLAN_Get_Info and the small status exports.
#include <cstring>
#include <functional>

#include "driver_script.h"
#include "library_fixture.h"

namespace testdouble {
namespace {

// Each test starts with adapter "0001" open and an empty request log. Answers stay in force until
// they are replaced, so a test usually calls scriptConnected first and then overrides the one
// answer it is about.
class StatusTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        openAdapter();
    }

    // A connected infrastructure station on 2.4 GHz channel 6.
    void scriptConnected(const VendorBlock &block)
    {
        drv.answer(kOidVendorStatus, Answer{block.bytes()});
        drv.answerU32(kOidConnectStatus, 0);
        drv.answerU32(kOidTurbo, 0);
        drv.answer(kOidRates, Answer{{0x82, 0x84, 0x8B, 0x96, 0, 0, 0, 0}});
        // The driver's signed dBm value travels as its 32-bit two's complement pattern.
        drv.answerU32(kOidRssi, static_cast<uint32_t>(-50));
        drv.answer(kOidSsid, Answer{SsidAnswer("home", 4)});
        // The driver counts in units of 100 bit/s, so 110000 is 11 Mbit/s; the record reports it
        // as 110.
        drv.answerU32(kOidLinkSpeed, 110000);
    }

    WLAN_Info getInfo(uint8_t expectedResult = 1)
    {
        WLAN_Info info;
        // The nonzero fill makes any byte the library fails to write visible to the checks for
        // zero.
        std::memset(&info, 0xEE, sizeof info);
        EXPECT_EQ(WLAN_Get_Info(&info), expectedResult);
        return info;
    }

    // The level 30 gives signal 60, and the channel word holds 2437 MHz, which is channel 6. The
    // zero in fourth place makes it an infrastructure cell.
    VendorBlock block_{30, ChannelWord(2437, 0x0A00), {0, 0x0C, 0x41, 1, 2, 3}, 0, 0x12345678};
};

TEST_F(StatusTest, ConnectedStationSendsItsQueriesInOrderAndFillsTheRecord)
{
    scriptConnected(block_);
    const WLAN_Info info = getInfo();
    // Both the set of queries and their order are fixed here. Queries sent as a batch do not
    // appear in this log, so the expectation holds for single queries.
    EXPECT_EQ(drv.requestOids(), (std::vector<uint32_t>{kOidVendorStatus, kOidConnectStatus, kOidTurbo, kOidRates,
                                                        kOidRssi, kOidSsid, kOidLinkSpeed}));
    EXPECT_EQ(drv.requests()[0].length, 272u);
    EXPECT_EQ(info.StationState, WLAN_STATION_STATE_READY);
    EXPECT_EQ(info.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);
    EXPECT_EQ(info.Channel, 6);
    // The unary plus makes a temporary copy, because EXPECT_EQ takes its arguments by reference
    // and a reference cannot bind to a packed field.
    EXPECT_EQ(+info.Frequency, 2437);
    EXPECT_EQ(+info.NetBand, 0);
    EXPECT_EQ(info.SignalStrength, 60);
    EXPECT_EQ(info.LinkQuality, 80);
    EXPECT_EQ(std::memcmp(info.BSSID, block_.bssid, 6), 0);
    EXPECT_EQ(info.SSID_length, 4);
    // Compares two bytes past the name as well, so the 0xEE fill must have been overwritten with
    // zeros there.
    EXPECT_EQ(std::memcmp(info.SSID, "home\0\0", 6), 0);
    EXPECT_EQ(+info.LinkSpeed, 110);
    EXPECT_EQ(info.RateIndex, 0x03);
    EXPECT_EQ(+info.VendorStatus, 0x12345678u);
    EXPECT_EQ(+info.VendorStatusCopy, 0x12345678u);
    // The OR is zero exactly when all four fields are zero.
    EXPECT_EQ(info.PowerMgmtMode | info.PreambleType | info.FragThreshold | info.RTSThreshold, 0);
    for (uint8_t b : info.Reserved1)
        EXPECT_EQ(b, 0);
    for (uint8_t b : info.Reserved2)
        EXPECT_EQ(b, 0);
}

struct BandCase {
    const char *name;
    uint32_t channelWord;
    bool turbo;
    std::vector<uint8_t> rates; // empty: the rates query fails
    uint8_t channel;
    uint16_t frequency;
    uint16_t netBand;
    // Makes gtest print the case name instead of a dump of the struct's bytes.
    friend void PrintTo(const BandCase &c, std::ostream *os) { *os << c.name; }
};

class Bands : public StatusTest, public ::testing::WithParamInterface<BandCase> {};

// Runs one status read per row. The turbo and rates answers are replaced after scriptConnected,
// since calling it later would put the defaults back.
TEST_P(Bands, ChannelFrequencyAndBandFollowTheChannelWord)
{
    const BandCase &c = GetParam();
    VendorBlock block = block_;
    block.channelWord = c.channelWord;
    scriptConnected(block);
    drv.answerU32(kOidTurbo, c.turbo ? 1 : 0);
    if (c.rates.empty())
        drv.answer(kOidRates, Answer{{}, -1, true});
    else
        drv.answer(kOidRates, Answer{c.rates});
    const WLAN_Info info = getInfo();
    // Channels step by 5 MHz from a base of 2407 or 5000 MHz: (2462 - 2407) / 5 = 11 and (5745 -
    // 5000) / 5 = 149.
    EXPECT_EQ(info.Channel, c.channel);
    EXPECT_EQ(+info.Frequency, c.frequency);
    EXPECT_EQ(+info.NetBand, c.netBand);
}

// On 2.4 GHz the band is 3 if a listed rate, with its top bit removed, counts as a g rate: 0xB0 &
// 0x7F is 48 and counts, while 0x6C (108) does not. On 5 GHz the band is 1 even though the rates
// query fails. Turbo adds bit 2, so 1 becomes 3, and a 2.4 GHz band that is already 3 stays 3. The
// turbo answer decides this, not the mode code: 0x1500 without turbo gives 1. The last argument
// turns row names into test names, so they may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Bands,
    ::testing::Values(
        BandCase{"b_only", ChannelWord(2437, 0x0A00), false, {0x82, 0x84, 0x8B, 0x96}, 6, 2437, 0},
        BandCase{"g_rates", ChannelWord(2412, 0x0A00), false, {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12}, 1, 2412, 3},
        BandCase{"g_basic_bit", ChannelWord(2462, 0x0A00), false, {0xB0}, 11, 2462, 3}, // 48 with the basic bit
        BandCase{"other_rates_go_on", ChannelWord(2462, 0x0A00), false, {0x01, 0x7F, 0x6C}, 11, 2462, 0},
        BandCase{"rates_fail", ChannelWord(2437, 0x0A00), false, {}, 6, 2437, 0},
        BandCase{"a_36", ChannelWord(5180, 0x1400), false, {}, 36, 5180, 1},
        BandCase{"a_64", ChannelWord(5320, 0x1400), false, {}, 64, 5320, 1},
        BandCase{"a_149", ChannelWord(5745, 0x1400), false, {}, 149, 5745, 1},
        BandCase{"a_turbo_50", ChannelWord(5250, 0x1500), true, {}, 50, 5250, 3},
        BandCase{"turbo_on_24", ChannelWord(2437, 0x0A00), true, {0x0C}, 6, 2437, 3 | 2},
        BandCase{"turbo_word_not_switched", ChannelWord(5250, 0x1500), false, {}, 50, 5250, 1}),
    [](const auto &info) { return std::string(info.param.name); });

struct QualityCase {
    int32_t rssi;
    uint8_t quality;
};

TEST_F(StatusTest, LinkQualityFollowsTheRssiTable)
{
    // The values sit on both sides of the steps: -40 still gives 100 and -41 gives 90, -90 gives
    // 10 and -91 gives 0. Zero and positive readings give 0, not the best quality, so they must be
    // handled apart from the strong negative ones.
    const QualityCase cases[] = {{-5, 100}, {-9, 100}, {-39, 100}, {-40, 100}, {-41, 90}, {-45, 90},
                                 {-46, 80}, {-65, 60}, {-66, 50},  {-80, 20},  {-88, 10}, {-89, 10},
                                 {-90, 10}, {-91, 0},  {-120, 0},  {0, 0},     {12, 0}};
    scriptConnected(block_);
    for (const QualityCase &c : cases) {
        drv.answerU32(kOidRssi, static_cast<uint32_t>(c.rssi));
        EXPECT_EQ(getInfo().LinkQuality, c.quality) << c.rssi << " dBm";
    }
    // A failed query lowers the quality to 0 but leaves the result of WLAN_Get_Info at 1.
    drv.answer(kOidRssi, Answer{{}, -1, true});
    EXPECT_EQ(getInfo().LinkQuality, 0) << "failed RSSI query";
}

TEST_F(StatusTest, SignalIsTwiceTheLevelInEightBitsCappedAtHundred)
{
    // Doubling wraps in eight bits before the cap applies: 130 * 2 = 260 wraps to 4, which is
    // under 100 and stays 4. Level 127 gives 254, which is capped to 100. Capping first would turn
    // the 4 into 100.
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 0}, {30, 60}, {50, 100}, {51, 100}, {127, 100}, {130, 4}};
    for (const auto &[level, signal] : cases) {
        VendorBlock block = block_;
        block.signalLevel = level;
        scriptConnected(block);
        EXPECT_EQ(getInfo().SignalStrength, signal) << int(level);
    }
}

TEST_F(StatusTest, AdHocCellReportsNoSignalOrQualityEvenWhenConnected)
{
    VendorBlock block = block_;
    // The signal level and RSSI are still scripted with good values, so the zeros below come from
    // the ad hoc flag and not from absent answers.
    block.adHoc = 1;
    scriptConnected(block);
    const WLAN_Info info = getInfo();
    EXPECT_EQ(info.StationState, WLAN_STATION_STATE_READY);
    EXPECT_EQ(info.OperatingModeID, WLAN_MODE_ADHOC);
    EXPECT_EQ(info.SignalStrength, 0);
    EXPECT_EQ(info.LinkQuality, 0);
    EXPECT_EQ(info.Channel, 6);
}

TEST_F(StatusTest, NotConnectedReportsScanningUntilFifteenSecondsThenOutOfRange)
{
    scriptConnected(block_);
    setTick(50000);
    // This read does more than check the state: seeing the station connected records tick 50000 as
    // the start of the fifteen seconds.
    EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_READY); // last connected at 50000

    drv.answerU32(kOidConnectStatus, 1);
    // The limit itself counts as out of range: 14999 ms gives scanning and 15000 ms gives out of
    // range.
    const std::pair<uint32_t, uint8_t> cases[] = {{50000 + 14999, WLAN_STATION_STATE_SCANNING},
                                                  {50000 + 15000, WLAN_STATION_STATE_OUT_OF_RANGE},
                                                  {50000 + 90000, WLAN_STATION_STATE_OUT_OF_RANGE}};
    for (const auto &[tick, state] : cases) {
        setTick(tick);
        const WLAN_Info info = getInfo();
        EXPECT_EQ(info.StationState, state) << tick;
        EXPECT_EQ(info.SignalStrength, 0);
        EXPECT_EQ(info.LinkQuality, 0);
        EXPECT_EQ(info.Channel, 0);
        EXPECT_EQ(info.SSID_length, 0);
    }
    // A configuration counts as a connection event.
    WLAN_Info config{};
    config.OperatingModeID = 1;
    // The clock still stands at 140000, where the loop last saw out of range, so the return to
    // scanning can come only from this call.
    WLAN_Set_Config(&config);
    EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_SCANNING);
}

TEST_F(StatusTest, OpeningAndConfiguringCountAsConnectionEvents)
{
    drv.answer(kOidVendorStatus, Answer{block_.bytes()});
    drv.answerU32(kOidConnectStatus, 1);
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const std::pair<const char *, void (*)()> events[] = {
        {"open",
         [] {
             WLAN_Device d{};
             WLAN_Open_Adapter(&d);
         }},
        {"config",
         [] {
             WLAN_Info c{};
             c.SSID_length = 1;
             WLAN_Set_Config(&c);
         }},
        {"wep",
         [] {
             WLAN_Wep_Info w{};
             WLAN_Set_WEP_Config(&w);
         }},
    };
    uint32_t tick = 100000;
    for (const auto &[name, event] : events) {
        // A gap of 100000 ms puts the previous event far beyond the limit, so a scanning result
        // must be due to the event under test.
        tick += 100000;
        setTick(tick);
        event();
        setTick(tick + 14999);
        EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_SCANNING) << name;
        // The read one millisecond earlier found no connection and must not have restarted the
        // period, or this one would still say scanning.
        setTick(tick + 15000);
        EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_OUT_OF_RANGE) << name;
    }
}

TEST_F(StatusTest, OutOfRangeRuleUsesUnsignedTickArithmetic)
{
    scriptConnected(block_);
    // From 0xFFFFF000 to 0x1000 is 0x2000, or 8192 ms, when subtracted modulo 2^32. Comparing the
    // ticks directly, or subtracting in 64 bits, would go wrong at the wrap.
    setTick(0xFFFFF000u);
    EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_READY);
    drv.answerU32(kOidConnectStatus, 1);
    setTick(0x1000); // the tick count wrapped: 8192 ms later
    EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_SCANNING);
    // Now 8192 + 15000 = 23192 ms have passed since the connection.
    setTick(0x1000 + 15000);
    EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_OUT_OF_RANGE);
}

TEST_F(StatusTest, FailsOnlyWhenNeitherVendorStatusNorConnectStatusAnswer)
{
    scriptConnected(block_);
    // Fills the block the library keeps, which the next read falls back on.
    getInfo();
    // The vendor block keeps its last content when the query fails.
    drv.answer(kOidVendorStatus, Answer{{}, -1, true});
    WLAN_Info info = getInfo();
    EXPECT_EQ(info.StationState, WLAN_STATION_STATE_READY);
    EXPECT_EQ(+info.Frequency, 2437);

    // With the vendor query failing, a connect status that arrives but says "not connected"
    // already gives result 0. It is the connected answer that made the previous read succeed.
    drv.answerU32(kOidConnectStatus, 1);
    info = getInfo(0);
    drv.answer(kOidConnectStatus, Answer{{}, -1, true});
    info = getInfo(0);
    EXPECT_EQ(info.StationState, WLAN_STATION_STATE_SCANNING) << "the record is cleared before the reads";
    EXPECT_EQ(info.Channel, 0);

    // The reverse case: the vendor block arrives and connect status still fails. The read
    // succeeds, but without a connected answer the state is scanning.
    drv.answer(kOidVendorStatus, Answer{block_.bytes()});
    EXPECT_EQ(getInfo().StationState, WLAN_STATION_STATE_SCANNING);
}

// Asked in one exchange, a status read gives what the queries one by one give,
// failures in the middle included.
TEST_F(StatusTest, OneExchangeGivesTheRecordOfQueriesOneByOne)
{
    const VendorBlock turbo5GHz{40, ChannelWord(5200, 0x1500), {0, 0x0C, 0x41, 4, 5, 6}, 0, 7};
    // The scripts run in this order on one adapter, and answers carry over from one to the next.
    // Those that start with scriptConnected replace all seven answers, which clears an earlier
    // failure; the last one replaces just the two that matter to it.
    const std::vector<std::pair<const char *, std::function<void()>>> scripts = {
        {"connected on 2.4 GHz", [&] { scriptConnected(block_); }},
        {"connected with turbo on 5 GHz",
         [&] {
             scriptConnected(turbo5GHz);
             drv.answerU32(kOidTurbo, 1);
         }},
        {"scanning",
         [&] {
             scriptConnected(block_);
             drv.answerU32(kOidConnectStatus, 1);
         }},
        {"RSSI fails in the middle",
         [&] {
             scriptConnected(block_);
             drv.answer(kOidRssi, Answer{{}, -1, true});
         }},
        {"vendor status fails first",
         [&] {
             scriptConnected(block_);
             drv.answer(kOidVendorStatus, Answer{{}, -1, true});
         }},
        {"SSID longer than the buffer",
         [&] {
             scriptConnected(block_);
             drv.answer(kOidSsid, Answer{std::vector<uint8_t>(40, 1)});
         }},
        {"no answer at all",
         [&] {
             drv.answer(kOidVendorStatus, Answer{{}, -1, true});
             drv.answer(kOidConnectStatus, Answer{{}, -1, true});
         }},
    };
    for (const auto &[name, script] : scripts) {
        SCOPED_TRACE(name);
        script();
        // The same script is read twice, first without batches and then with them. The clock does
        // not move between the two reads, so the elapsed time cannot make the records differ.
        drv.allowBatches(false);
        WLAN_Info oneByOne;
        const uint8_t oneByOneResult = WLAN_Get_Info(&oneByOne);
        drv.allowBatches(true);
        drv.clearLog();
        const int batchesBefore = drv.batchCount();
        WLAN_Info batched;
        EXPECT_EQ(WLAN_Get_Info(&batched), oneByOneResult);
        // Compares the raw bytes of two records that were not initialized here, so the library has
        // to write every byte, reserved ones included.
        EXPECT_EQ(std::memcmp(&batched, &oneByOne, sizeof batched), 0);
        // Exactly one batch per read, also when some of its queries fail.
        EXPECT_EQ(drv.batchCount(), batchesBefore + 1);
    }
    // With every answer there, nothing is asked on its own.
    scriptConnected(block_);
    drv.clearLog();
    getInfo();
    EXPECT_TRUE(drv.requests().empty());
}

TEST_F(StatusTest, SsidLengthNeverExceedsThirtyTwo)
{
    scriptConnected(block_);
    // The answer claims 40 bytes but carries 32. The reported length is cut to 32, and the check
    // of the last byte shows that the name is still copied in full.
    drv.answer(kOidSsid, Answer{SsidAnswer(std::string(32, 'x'), 40)});
    const WLAN_Info info = getInfo();
    EXPECT_EQ(info.SSID_length, 32);
    EXPECT_EQ(info.SSID[31], 'x');
}

struct SpeedCase {
    int64_t driverValue; // 100 bit/s; -1: the query fails
    // Fewer than 4 bytes written means a short answer, which must be treated like a failed query.
    int64_t bytesWritten;
    int32_t speed;
    uint16_t linkSpeed;
    uint8_t rate;
};

// The driver value is divided by 1000 and rounded down: 720999 gives 720. Known speeds map to a
// rate code, 540 to 0x87 for example, while 123 has none and appears as itself, 0x7B. A failed or
// short answer gives -1, which reads as 0xFFFF in the 16-bit field and 0xFF in the 8-bit one.
TEST_F(StatusTest, LinkSpeedAndRateCode)
{
    const SpeedCase cases[] = {
        {540000, 4, 540, 540, 0x87}, {180000, 4, 180, 180, 0x83},    {55000, 4, 55, 55, 0x02},
        {10000, 4, 10, 10, 0x00},    {1080000, 4, 1080, 1080, 0x8A}, {720999, 4, 720, 720, 0x88},
        {123000, 4, 123, 123, 0x7B}, {540000, 2, -1, 0xFFFF, 0xFF},  {-1, 4, -1, 0xFFFF, 0xFF},
    };
    scriptConnected(block_);
    for (const SpeedCase &c : cases) {
        if (c.driverValue < 0)
            drv.answer(kOidLinkSpeed, Answer{{}, -1, true});
        else
            drv.answer(kOidLinkSpeed, Answer{U32Bytes(static_cast<uint32_t>(c.driverValue)), c.bytesWritten});
        EXPECT_EQ(WLAN_Get_Link_Speed(), c.speed) << c.driverValue;
        const WLAN_Info info = getInfo();
        EXPECT_EQ(+info.LinkSpeed, c.linkSpeed) << c.driverValue;
        EXPECT_EQ(info.RateIndex, c.rate) << c.driverValue;
    }
}

TEST_F(StatusTest, RadioMacAndDriverState)
{
    drv.answerU32(kOidRadio, 1);
    // Starts at a value the driver does not answer, so an output left unwritten would be noticed.
    uint32_t radio = 7;
    EXPECT_EQ(WLAN_Get_Radio(&radio), 1);
    EXPECT_EQ(radio, 1u);

    drv.answer(kOidCurrentAddress, Answer{{0x00, 0x0C, 0x41, 0x12, 0x34, 0x56}});
    uint8_t mac[6] = {};
    EXPECT_EQ(WLAN_Get_Mac_Info(mac), 1);
    EXPECT_EQ(mac[1], 0x0C);
    EXPECT_EQ(mac[5], 0x56);

    drv.answerU32(kOidDriverState, 0x2A);
    EXPECT_EQ(WLAN_Get_Driver_State(), 0x2Au);
    drv.answer(kOidDriverState, Answer{{}, -1, true});
    // A failed query returns 0, which a caller cannot tell from a driver state of 0.
    EXPECT_EQ(WLAN_Get_Driver_State(), 0u);
    EXPECT_EQ(WLAN_Get_Radio(nullptr), 0);
}

TEST_F(StatusTest, JoinReasonIsTheDriversAnswerAndNoneWhenItCannotTell)
{
    uint32_t reason = 99;
    EXPECT_EQ(WLAN_Get_Join_Reason(&reason), 0) << "a driver without the request";
    EXPECT_EQ(reason, uint32_t{WLAN_JOIN_REASON_NONE});

    drv.answerU32(kOidJoinReason, WLAN_JOIN_REASON_KEY_REFUSED);
    EXPECT_EQ(WLAN_Get_Join_Reason(&reason), 1);
    EXPECT_EQ(reason, uint32_t{WLAN_JOIN_REASON_KEY_REFUSED});
    ASSERT_FALSE(drv.requests().empty());
    EXPECT_EQ(drv.requests().back().type, 0);
    EXPECT_EQ(drv.requests().back().oid, kOidJoinReason);

    drv.answer(kOidJoinReason, Answer{{}, -1, true});
    EXPECT_EQ(WLAN_Get_Join_Reason(&reason), 0);
    EXPECT_EQ(reason, uint32_t{WLAN_JOIN_REASON_NONE});
    EXPECT_EQ(WLAN_Get_Join_Reason(nullptr), 0);
}

TEST_F(StatusTest, SetRadioRecordsTheValueOnlyWhenTheDriverTakesIt)
{
    // The subkey is the one openAdapter installed for the current family.
    const std::string key = ClassBaseKey(family()) + "\\0001";
    const uint32_t off = 0;
    EXPECT_EQ(WLAN_Set_Radio(&off), 1);
    ASSERT_EQ(drv.requests().size(), 1u);
    // Type 1 is logged for a request that sets a value; the survey's scan request has it too.
    EXPECT_EQ(drv.requests()[0].type, 1);
    EXPECT_EQ(drv.requests()[0].oid, kOidRadio);
    EXPECT_EQ(drv.requests()[0].bytes, U32Bytes(0));
    wlanreg::Value value;
    ASSERT_EQ(registry().queryValue(wlanreg::Root::LocalMachine, key, "radioEnable", &value), wlanreg::ERROR_SUCCESS);
    EXPECT_EQ(value.type, wlanreg::REG_SZ);
    // The value is stored as text, a single character without a terminating null.
    EXPECT_EQ(std::string(value.data.begin(), value.data.end()), "0");

    drv.answer(kOidRadio, Answer{{}, -1, true});
    const uint32_t on = 1;
    EXPECT_EQ(WLAN_Set_Radio(&on), 0);
    ASSERT_EQ(registry().queryValue(wlanreg::Root::LocalMachine, key, "radioEnable", &value), wlanreg::ERROR_SUCCESS);
    // The old "0" remains after the refusal, so the registry must be written after the driver has
    // accepted the value, not before.
    EXPECT_EQ(std::string(value.data.begin(), value.data.end()), "0");
}

} // namespace
} // namespace testdouble
