// WLAN_Get_WEP_Info and WLAN_Set_WEP_Config.
#include <cstring>

#include "driver_script.h"
#include "library_fixture.h"

namespace testdouble {
namespace {

// Combined with the key index in every add-key request these tests expect, so index 2 travels as
// 0x80000002.
constexpr uint32_t kTransmit = 0x80000000u;

// Opens the adapter before each test, so the library's sets and queries reach the scripted driver.
class WepTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        openAdapter();
    }

    // Byte i of key k (from 0) is 0x10 * (k + 1) + i: key 1 starts 10 11 12, key 4 starts 40 41
    // 42. The first 16 bytes of the four keys have no value in common, so a swapped key or a
    // shifted byte shows up in a comparison.
    static WLAN_Wep_Info keys(uint8_t level, uint8_t keyToUse)
    {
        WLAN_Wep_Info w{};
        w.EncryptionLevel = level;
        w.WepKeyToUse = keyToUse;
        uint8_t *fields[4] = {w.WepKey1, w.WepKey2, w.WepKey3, w.WepKey4};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < WLAN_WEP_KEY_MAX; ++i)
                fields[k][i] = static_cast<uint8_t>(0x10 * (k + 1) + i);
        return w;
    }

    // Builds the part of an add-key request that the tests compare: total size, index and key
    // length as 32-bit words, then the key. A 5-byte key gives a total of 23, of which these are
    // the first 12 + 5 = 17 bytes; the remaining 6 are not compared.
    static std::vector<uint8_t> addKeyHeadAndKey(uint32_t index, const uint8_t *key, uint32_t length)
    {
        std::vector<uint8_t> b = U32Bytes(length + 18);
        for (uint32_t v : {index, length}) {
            const std::vector<uint8_t> word = U32Bytes(v);
            b.insert(b.end(), word.begin(), word.end());
        }
        b.insert(b.end(), key, key + length);
        return b;
    }

    // A request shorter than n gives a shorter vector, which then fails the comparison instead of
    // being read past its end.
    static std::vector<uint8_t> head(const LoggedRequest &r, size_t n)
    {
        return std::vector<uint8_t>(r.bytes.begin(), r.bytes.begin() + static_cast<long>(std::min(n, r.bytes.size())));
    }
};

struct LevelCase {
    uint8_t level;
    uint32_t keyLength;
    uint8_t keyToUse;
};

TEST_F(WepTest, SendsFourKeysThenTheTransmitKeyAuthenticationWepStatusAndSsid)
{
    // Levels 1, 2 and 3 stand for keys of 5, 13 and 16 bytes. The last case has a transmit index
    // beyond the four keys.
    const LevelCase cases[] = {{1, 5, 0}, {2, 13, 2}, {3, 16, 3}, {3, 16, 6}};
    for (const LevelCase &c : cases) {
        const WLAN_Wep_Info w = keys(c.level, c.keyToUse);
        drv.clearLog();
        EXPECT_EQ(WLAN_Set_WEP_Config(&w), 1);
        // Five add-key requests: the four keys in order, then the transmit key once more.
        ASSERT_EQ(drv.requestOids(), (std::vector<uint32_t>{kOidAddWep, kOidAddWep, kOidAddWep, kOidAddWep, kOidAddWep,
                                                            kOidAuthMode, kOidWepStatus, kOidSsid}))
            << int(c.level);
        const uint8_t *fields[4] = {w.WepKey1, w.WepKey2, w.WepKey3, w.WepKey4};
        for (uint32_t i = 0; i < 4; ++i) {
            const LoggedRequest &r = drv.requests()[i];
            EXPECT_EQ(r.length, c.keyLength + 18);
            EXPECT_EQ(head(r, 12 + c.keyLength), addKeyHeadAndKey(kTransmit + i, fields[i], c.keyLength))
                << "level " << int(c.level) << " key " << i;
        }
        // For an index above 3 the fourth key's bytes are sent, but the index itself is not
        // capped: 6 goes out as 0x80000006.
        const uint8_t *transmitKey = fields[c.keyToUse > 3 ? 3 : c.keyToUse];
        EXPECT_EQ(head(drv.requests()[4], 12 + c.keyLength),
                  addKeyHeadAndKey(kTransmit + c.keyToUse, transmitKey, c.keyLength));
        // keys() leaves SharedKeyAuth at 0, which is sent as authentication mode 2; mode 1 is what
        // reads back as shared key.
        EXPECT_EQ(drv.requests()[5].bytes, U32Bytes(2));
        EXPECT_EQ(drv.requests()[6].bytes, U32Bytes(0));
    }
}

TEST_F(WepTest, LevelZeroOrAboveThreeSendsNoKeys)
{
    // Both kinds of level skip the keys but differ in the status sent: level 0 sends 1, while a
    // level above 3 sends 0, the same as with keys.
    const std::pair<uint8_t, uint32_t> cases[] = {{0, 1}, {4, 0}, {0xFF, 0}};
    for (const auto &[level, wepStatus] : cases) {
        const WLAN_Wep_Info w = keys(level, 0);
        drv.clearLog();
        EXPECT_EQ(WLAN_Set_WEP_Config(&w), 1);
        ASSERT_EQ(drv.requestOids(), (std::vector<uint32_t>{kOidAuthMode, kOidWepStatus, kOidSsid})) << int(level);
        EXPECT_EQ(drv.requests()[1].bytes, U32Bytes(wepStatus)) << int(level);
    }
}

TEST_F(WepTest, SsidComesFromTheLastConfiguration)
{
    const WLAN_Wep_Info w = keys(0, 0);
    EXPECT_EQ(WLAN_Set_WEP_Config(&w), 1);
    // The SSID record is a 4-byte length and 32 bytes of text, 36 in all.
    EXPECT_EQ(drv.requests().back().bytes, std::vector<uint8_t>(36, 0)) << "before any configuration";

    WLAN_Info c{};
    c.OperatingModeID = WLAN_MODE_ADHOC;
    std::memcpy(c.SSID, "cellnet", 7);
    c.SSID_length = 7;
    WLAN_Set_Config(&c);
    // Only the SSID set is made to fail; the authentication and status sets before it still
    // succeed, so the 0 below can only come from the last request.
    drv.answer(kOidSsid, Answer{{}, -1, true});
    drv.clearLog();
    EXPECT_EQ(WLAN_Set_WEP_Config(&w), 0) << "the result is the SSID set's";
    // The length word says 7, yet all 32 bytes of the field follow, with zeros after "cellnet".
    std::vector<uint8_t> expected = U32Bytes(7);
    expected.insert(expected.end(), c.SSID, c.SSID + 32);
    EXPECT_EQ(drv.requests().back().bytes, expected);
    EXPECT_EQ(WLAN_Set_WEP_Config(nullptr), 0);
}

class WepInfoTest : public WepTest {
protected:
    // Stores the keys as the driver settings of the adapter key.
    void storeDriverKeys(const WLAN_Wep_Info &w)
    {
        // The keys go in through the library's own writer, so these tests check that its reader
        // agrees with it and depend on no stored format.
        WLAN_Profile p{};
        p.Config.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
        p.Wep = w;
        ASSERT_EQ(WLAN_Write_Setting_To_DriverRegistry(&p), 1);
    }
};

TEST_F(WepInfoTest, PrivacyOnReadsTheKeysOfTheAdapterKey)
{
    const WLAN_Wep_Info stored = keys(2, 1);
    storeDriverKeys(stored);
    drv.answerU32(kOidPrivacy, 1);
    // 0x101 counts as shared key just like 1, so the answer is not compared as a whole; 2 and 0 do
    // not.
    const std::pair<uint32_t, uint16_t> authCases[] = {{1, 1}, {2, 0}, {0x101, 1}, {0, 0}};
    for (const auto &[auth, shared] : authCases) {
        drv.answerU32(kOidAuthMode, auth);
        WLAN_Wep_Info w;
        // The filler shows which fields the call writes: one left alone would still read 0x77.
        std::memset(&w, 0x77, sizeof w);
        EXPECT_EQ(WLAN_Get_WEP_Info(&w), 1);
        EXPECT_EQ(+w.SharedKeyAuth, shared) << auth;
        EXPECT_EQ(w.Reserved1, 0);
        EXPECT_EQ(w.EncryptionLevel, 2);
        EXPECT_EQ(w.WepKeyToUse, 1);
        EXPECT_EQ(std::memcmp(w.WepKey2, stored.WepKey2, 13), 0);
        EXPECT_EQ(std::memcmp(w.WepKey4, stored.WepKey4, 13), 0);
        // Level 2 keys have 13 bytes. The stored record had 0x4D at this position, so the 0 shows
        // that the tail is not carried over.
        EXPECT_EQ(w.WepKey4[13], 0) << "bytes past the key length are cleared";
    }
    EXPECT_EQ(drv.requestOids().front(), kOidPrivacy);
}

TEST_F(WepInfoTest, PrivacyOffClearsTheRecordAndAFailedQueryLeavesIt)
{
    drv.answerU32(kOidAuthMode, 1);
    drv.answerU32(kOidPrivacy, 0);
    WLAN_Wep_Info w;
    std::memset(&w, 0x77, sizeof w);
    EXPECT_EQ(WLAN_Get_WEP_Info(&w), 1);
    EXPECT_EQ(w.EncryptionLevel, 0);
    EXPECT_EQ(w.WepKey1[0], 0);
    EXPECT_EQ(w.PassPhraseUsed, 0);
    EXPECT_EQ(+w.SharedKeyAuth, 1);

    // With privacy unknown the key fields keep the caller's contents, but the reserved field is
    // still cleared and the authentication query still runs and decides the result.
    drv.answer(kOidPrivacy, Answer{{}, -1, true});
    std::memset(&w, 0x77, sizeof w);
    EXPECT_EQ(WLAN_Get_WEP_Info(&w), 1) << "the result is the authentication query's";
    EXPECT_EQ(w.EncryptionLevel, 0x77);
    EXPECT_EQ(w.Reserved1, 0);
    EXPECT_EQ(+w.SharedKeyAuth, 1);

    // Both queries fail from here on, so the call reports failure.
    drv.answer(kOidAuthMode, Answer{{}, -1, true});
    EXPECT_EQ(WLAN_Get_WEP_Info(&w), 0);
    EXPECT_EQ(WLAN_Get_WEP_Info(nullptr), 0);
}

} // namespace
} // namespace testdouble
