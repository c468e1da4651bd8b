// WLAN_Set_Config: normalisation, change detection and the requests it sends.
#include <cstring>

#include "driver_script.h"
#include "library_fixture.h"

namespace testdouble {
namespace {

class ConfigTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        openAdapter();
    }

    static WLAN_Info config(uint8_t mode, const std::string &ssid)
    {
        WLAN_Info c{};
        c.OperatingModeID = mode;
        c.Channel = 40;
        std::memcpy(c.SSID, ssid.data(), ssid.size());
        c.SSID_length = static_cast<uint8_t>(ssid.size());
        c.NetBand = WLAN_BANDS_ALL;
        return c;
    }

    static std::vector<uint8_t> ssidBytes(const WLAN_Info &c, uint32_t length)
    {
        std::vector<uint8_t> b = U32Bytes(length);
        b.insert(b.end(), c.SSID, c.SSID + 32);
        return b;
    }
};

struct NormaliseCase {
    uint8_t mode, channel;
    uint8_t expectedMode, expectedChannel;
};

TEST_F(ConfigTest, NormalisesModeAndChannelInTheCallersRecord)
{
    const NormaliseCase cases[] = {{0, 6, 0, 52},  {1, 45, 1, 44}, {5, 36, 1, 36}, {1, 35, 1, 52}, {1, 64, 1, 64},
                                   {1, 65, 1, 52}, {2, 63, 1, 60}, {0, 0, 0, 52},  {1, 37, 1, 36}, {0xFF, 52, 1, 52}};
    for (const NormaliseCase &c : cases) {
        WLAN_Info info = config(c.mode, "net");
        info.Channel = c.channel;
        WLAN_Set_Config(&info);
        EXPECT_EQ(info.OperatingModeID, c.expectedMode) << int(c.mode) << "/" << int(c.channel);
        EXPECT_EQ(info.Channel, c.expectedChannel) << int(c.mode) << "/" << int(c.channel);
    }
}

TEST_F(ConfigTest, AdHocSendsDisassociateModeTurboAndSsid)
{
    WLAN_Info c = config(WLAN_MODE_ADHOC, "cell");
    c.NetBand = WLAN_BANDS_5GHZ_ONLY; // turbo bit set
    EXPECT_EQ(WLAN_Set_Config(&c), 1);
    const auto &r = drv.requests();
    ASSERT_EQ(drv.requestOids(), (std::vector<uint32_t>{kOidDisassociate, kOidInfrastructure, kOidTurbo, kOidSsid}));
    for (const LoggedRequest &req : r)
        EXPECT_EQ(req.type, 1);
    EXPECT_EQ(r[0].length, 0u);
    EXPECT_EQ(r[1].bytes, U32Bytes(0));
    EXPECT_EQ(r[2].bytes, U32Bytes(1));
    EXPECT_EQ(r[3].bytes, ssidBytes(c, 4));
}

TEST_F(ConfigTest, UnchangedRecordSendsNothing)
{
    WLAN_Info c = config(WLAN_MODE_INFRASTRUCTURE, "home");
    drv.answerU32(kOidDriverVersion, 0x02030A1B);
    EXPECT_EQ(WLAN_Set_Config(&c), 1);
    const size_t sent = drv.requests().size();
    ASSERT_GT(sent, 0u);
    WLAN_Info again = config(WLAN_MODE_INFRASTRUCTURE, "home");
    drv.answer(kOidSsid, Answer{{}, -1, true}); // would fail if it were sent
    EXPECT_EQ(WLAN_Set_Config(&again), 1);
    EXPECT_EQ(drv.requests().size(), sent);

    again.PowerMgmtMode = 1; // any byte counts
    EXPECT_EQ(WLAN_Set_Config(&again), 0) << "the result is the SSID set's";
    EXPECT_GT(drv.requests().size(), sent);
}

TEST_F(ConfigTest, DisconnectSendsOneDisassociateAndTheSameRecordJoinsAgainAfterIt)
{
    WLAN_Info c = config(WLAN_MODE_INFRASTRUCTURE, "office");
    EXPECT_EQ(WLAN_Set_Config(&c), 1);
    drv.clearLog();
    EXPECT_EQ(WLAN_Disconnect(), 1);
    ASSERT_EQ(drv.requestOids(), (std::vector<uint32_t>{kOidDisassociate}));
    EXPECT_EQ(drv.requests()[0].type, 1);
    EXPECT_EQ(drv.requests()[0].length, 0u);

    drv.clearLog();
    WLAN_Info again = config(WLAN_MODE_INFRASTRUCTURE, "office");
    EXPECT_EQ(WLAN_Set_Config(&again), 1);
    ASSERT_FALSE(drv.requests().empty());
    EXPECT_EQ(drv.requestOids().back(), kOidSsid);
    drv.clearLog();
    EXPECT_EQ(WLAN_Set_Config(&again), 1);
    EXPECT_TRUE(drv.requests().empty()) << "once joined again, an unchanged record sends nothing";
}

TEST_F(ConfigTest, DisconnectReportsARefusedRequest)
{
    drv.answer(kOidDisassociate, Answer{{}, -1, true});
    EXPECT_EQ(WLAN_Disconnect(), 0);
}

struct BssidCase {
    uint32_t driverVersion; // from the driver: major.minor.release.build bytes
    bool bssidSent;
};

TEST_F(ConfigTest, BssidGoesOnlyToDriversFrom2_3_27EachPartByItself)
{
    const BssidCase cases[] = {{0x02031B00, true},  {0x02031A00, false}, {0x03000001, false},
                               {0x02026300, false}, {0x01096300, false}, {0x0909C800, true},
                               {0x02041B00, true},  {0x03021B00, false}, {0x02030A1B, false}};
    uint8_t seq = 0;
    for (const BssidCase &c : cases) {
        drv.answerU32(kOidDriverVersion, c.driverVersion);
        WLAN_Info info = config(WLAN_MODE_INFRASTRUCTURE, "ap");
        const uint8_t bssid[6] = {0x00, 0x0C, 0x41, 0xAA, 0xBB, ++seq}; // a new record each time
        std::memcpy(info.BSSID, bssid, 6);
        drv.clearLog();
        EXPECT_EQ(WLAN_Set_Config(&info), 1);
        std::vector<uint32_t> expected{kOidDisassociate, kOidInfrastructure, kOidTurbo, kOidDriverVersion};
        if (c.bssidSent)
            expected.push_back(kOidBssid);
        expected.push_back(kOidSsid);
        EXPECT_EQ(drv.requestOids(), expected) << std::hex << c.driverVersion;
        if (c.bssidSent) {
            EXPECT_EQ(drv.requests()[4].bytes, std::vector<uint8_t>(bssid, bssid + 6));
        }
        EXPECT_EQ(drv.requests()[1].bytes, U32Bytes(1));
        EXPECT_EQ(drv.requests()[2].bytes, U32Bytes(1)) << "band set 15 carries the turbo bit";
    }
}

TEST_F(ConfigTest, ZeroBssidIsNeverSent)
{
    drv.answerU32(kOidDriverVersion, 0x09090900);
    WLAN_Info info = config(WLAN_MODE_INFRASTRUCTURE, "ap");
    EXPECT_EQ(WLAN_Set_Config(&info), 1);
    for (uint32_t oid : drv.requestOids())
        EXPECT_NE(oid, kOidBssid);
}

TEST_F(ConfigTest, SsidLengthAboveThirtyTwoSendsThirtyTwo)
{
    WLAN_Info c = config(WLAN_MODE_ADHOC, std::string(32, 'n'));
    c.SSID_length = 200;
    WLAN_Set_Config(&c);
    ASSERT_FALSE(drv.requests().empty());
    EXPECT_EQ(drv.requests().back().bytes, ssidBytes(c, 32));
}

TEST_F(ConfigTest, NullRecordIsRefused)
{
    EXPECT_EQ(WLAN_Set_Config(nullptr), 0);
    EXPECT_TRUE(drv.requests().empty());
}

} // namespace
} // namespace testdouble
