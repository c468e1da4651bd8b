// libw32n50.so against a private wlandrv: registry information, opening, requests,
// stale handles, and the card joining networks through plain NDIS requests.
#include <gtest/gtest.h>

#include <cstring>

#include "key_protect.h"
#include "ndis_helpers.h"
#include "private_driver.h"
#include "registry_store.h"

namespace drvtest {
namespace {

// This id is used twice: as the tail of the name passed to open, and as the text expected at
// offset 520 of the registry information, so both uses have to change together.
constexpr const char *kInstance = "{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}";
constexpr const char *kClassKey = "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr uint32_t OID_GEN_MEDIA_CONNECT_STATUS = 0x00010114, OID_802_3_CURRENT_ADDRESS = 0x01010102,
                   OID_802_11_SSID = 0x0D010102, OID_802_11_ADD_WEP = 0x0D010113, OID_802_11_WEP_STATUS = 0x0D01011B,
                   OID_802_11_DISASSOCIATE = 0x0D010115, OID_VENDOR_PROBE = 0xFF00001C, OID_VENDOR_STATUS = 0xFF100004,
                   OID_VERSION = 0x00010116;

std::string openName() { return std::string("\\Device\\") + kInstance; }

// Each test gets a new fixture, and with it its own driver and one open handle, so a removal or
// restart in one test does not reach the next. Tests that close and reopen the card store the new
// number in `handle`, because TearDown closes whatever is there.
class W32n50Test : public ::testing::Test {
protected:
    PrivateDriver driver;
    // Stays -1 when SetUp fails before the open. TearDown runs even then and passes the -1 on.
    int32_t handle = -1;

    void SetUp() override
    {
        ASSERT_TRUE(driver.running()) << driver.log();
        handle = W32N_OpenAdapterA(openName().c_str());
        ASSERT_GE(handle, 0);
    }
    // The result is ignored because several tests end with a handle that a restart or a stopped
    // driver has made stale.
    void TearDown() override { W32N_CloseAdapter(handle); }

    bool connected(int32_t h)
    {
        // The value 0 is NDIS's "connected" state. A query that fails also counts as not
        // connected, so a false result alone does not tell the two apart.
        Reply r = query(h, OID_GEN_MEDIA_CONNECT_STATUS, 4);
        return r.rc == 0 && r.u32() == 0;
    }
    std::string joinedSsid(int32_t h)
    {
        // The 36 bytes are a 4-byte length followed by room for a 32-byte name. "Annex-A" gives n
        // = 7 and the text in bytes 4 to 10. A failed query or a length above 32 yields an empty
        // string, which keeps the copy inside the buffer.
        Reply r = query(h, OID_802_11_SSID, 36);
        uint32_t n = r.u32();
        return r.rc == 0 && n <= 32 ? std::string(r.data.begin() + 4, r.data.begin() + 4 + n) : "";
    }
    // The daemon's own status line holds the text.
    bool driverSays(const std::string &text)
    {
        std::string line;
        return driver.ctl({"status"}, &line) && line.find(text) != std::string::npos;
    }
};

TEST_F(W32n50Test, RegistryInformationOfTheInstalledCard)
{
    char info[W32N_REGINFO_SIZE];
    EXPECT_EQ(W32N_GetAdapterRegistryInfo("0001", info), 0u);
    EXPECT_STREQ(info, "Dual-Band Wireless Adapter");
    EXPECT_STREQ(info + 260, "Wavelet Labs");
    EXPECT_STREQ(info + 520, kInstance);
    EXPECT_EQ(W32N_GetAdapterRegistryInfo("0000", info), 0u) << "the wired card";
    // `info` still held "Wavelet Labs" here from the first call, so an empty text shows that the
    // field was overwritten and not merely left alone.
    EXPECT_EQ(info[260], '\0') << "no provider text there";
    EXPECT_EQ(W32N_GetAdapterRegistryInfo("0077", info), 2u);
    EXPECT_TRUE(W32N_IsWindowsNT());
    EXPECT_EQ(W32N_OSGetPlatformVersion(2), 5u);
}

TEST_F(W32n50Test, OpenNeedsTheCardsName)
{
    EXPECT_EQ(W32N_OpenAdapterA("\\Device\\{00000000-0000-0000-0000-000000000000}"), -1);
    EXPECT_EQ(W32N_OpenAdapterA(""), -1);
    // The bare instance name opens the card as well as the prefixed one. The second open of the
    // same card gets a number of its own.
    const int32_t plain = W32N_OpenAdapterA(kInstance);
    EXPECT_GE(plain, 0);
    EXPECT_NE(plain, handle);
    EXPECT_TRUE(W32N_CloseAdapter(plain));
    EXPECT_FALSE(W32N_CloseAdapter(plain)) << "closed once only";
}

TEST_F(W32n50Test, AnswersAndRefusals)
{
    Reply probe = query(handle, OID_VENDOR_PROBE, 4);
    EXPECT_EQ(probe.rc, 0u);
    EXPECT_EQ(probe.written, 4u);

    Reply mac = query(handle, OID_802_3_CURRENT_ADDRESS, 6);
    EXPECT_EQ(mac.rc, 0u);
    EXPECT_EQ(mac.data, (std::vector<uint8_t>{0x00, 0x0C, 0x41, 0x5A, 0x10, 0x01}));

    // One byte per version part: 02, 03, 1E (30) and 0C (12).
    EXPECT_EQ(query(handle, OID_VERSION, 4).u32(), 0x02031E0Cu) << "2.3.30.12";

    Reply unknown = query(handle, 0xFF7700AA, 16);
    EXPECT_NE(unknown.rc, 0u);
    EXPECT_EQ(unknown.written, 0u);

    Reply setOnlyQueried = query(handle, OID_802_11_ADD_WEP, 40);
    EXPECT_NE(setOnlyQueried.rc, 0u);

    // 100 bytes are too few for the 272-byte answer. The call must report the full size in
    // `needed` and write nothing, so that a caller can retry with the right size.
    Reply shortBuffer = query(handle, OID_VENDOR_STATUS, 100);
    EXPECT_NE(shortBuffer.rc, 0u);
    EXPECT_EQ(shortBuffer.needed, 272u);
    EXPECT_EQ(shortBuffer.written, 0u);

    // A set that is too short reports its size the same way: 4 bytes of length plus 32 of name
    // make 36.
    Reply shortSet = set(handle, OID_802_11_SSID, std::vector<uint8_t>(10, 0));
    EXPECT_NE(shortSet.rc, 0u);
    EXPECT_EQ(shortSet.needed, 36u);

    std::vector<uint8_t> longName = ssidBytes("");
    // Raises the lowest byte of the length to 33, one more than the name field can hold.
    longName[0] = 33;
    EXPECT_NE(set(handle, OID_802_11_SSID, longName).rc, 0u) << "a name over 32 bytes is refused";

    EXPECT_NE(query(-5, OID_VENDOR_PROBE, 4).rc, 0u) << "unknown handle";
}

// A run of requests in one exchange answers each exactly as it would be answered alone.
TEST_F(W32n50Test, RunOfRequestsAnswersLikeRequestsOneByOne)
{
    struct Entry {
        uint8_t type;
        uint32_t oid;
        std::vector<uint8_t> buffer;
    };
    // Successes and failures are mixed on purpose: the unknown OID, the short status buffer and
    // the short set stand before a valid query, so a failing entry must not stop those after it.
    // The address query offers 8 bytes for a 6-byte answer, which brings the unused tail into the
    // comparison too.
    const std::vector<Entry> entries = {
        {W32N_REQUEST_QUERY, OID_VENDOR_PROBE, std::vector<uint8_t>(4)},
        {W32N_REQUEST_QUERY, OID_802_3_CURRENT_ADDRESS, std::vector<uint8_t>(8)},
        {W32N_REQUEST_QUERY, 0xFF7700AA, std::vector<uint8_t>(16)},
        {W32N_REQUEST_QUERY, OID_VENDOR_STATUS, std::vector<uint8_t>(100)},
        {W32N_REQUEST_SET, OID_802_11_SSID, std::vector<uint8_t>(10)},
        {W32N_REQUEST_QUERY, OID_VERSION, std::vector<uint8_t>(4)},
    };
    // The requests point into these copies, which therefore have to stay in place as long as `run`
    // is used. `entries` keeps the untouched input for the one-by-one requests.
    std::vector<std::vector<uint8_t>> buffers;
    std::vector<W32N_REQUEST> run(entries.size());
    for (const Entry &e : entries)
        buffers.push_back(e.buffer);
    for (size_t i = 0; i < entries.size(); ++i) {
        run[i].RequestType = entries[i].type;
        run[i].Oid = entries[i].oid;
        run[i].InformationBuffer = buffers[i].data();
        run[i].InformationBufferLength = static_cast<uint32_t>(buffers[i].size());
    }
    // The filler differs from success (0), so an entry whose result was never written shows up in
    // the comparison.
    std::vector<uint32_t> results(entries.size(), 0xEEEE);
    // The return value speaks for the exchange as a whole. It is 0 here although some entries
    // fail, and those failures appear only in `results`.
    ASSERT_EQ(W32N_MakeNdisRequests(handle, run.data(), static_cast<uint32_t>(run.size()), results.data()), 0u);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const Reply alone = request(handle, entries[i].type, entries[i].oid, entries[i].buffer);
        EXPECT_EQ(results[i], alone.rc);
        EXPECT_EQ(run[i].BytesWrittenOrRead, alone.written);
        EXPECT_EQ(run[i].BytesNeeded, alone.needed);
        EXPECT_EQ(buffers[i], alone.data);
    }

    // A run must hold at least one request and at most W32N_MAX_BATCH. Both neighbours of that
    // range, none and one too many, fail as a whole.
    EXPECT_NE(W32N_MakeNdisRequests(handle, run.data(), 0, results.data()), 0u);
    std::vector<W32N_REQUEST> tooMany(W32N_MAX_BATCH + 1, run[0]);
    std::vector<uint32_t> manyResults(tooMany.size());
    EXPECT_NE(W32N_MakeNdisRequests(handle, tooMany.data(), static_cast<uint32_t>(tooMany.size()), manyResults.data()),
              0u);

    ASSERT_TRUE(driver.ctl({"restart"}));
    // The restart made the handle stale, yet the exchange itself still succeeds and the refusal
    // sits in the entry's result.
    ASSERT_EQ(W32N_MakeNdisRequests(handle, run.data(), 1, results.data()), 0u);
    EXPECT_EQ(results[0], query(handle, OID_VENDOR_PROBE, 4).rc) << "a stale handle, in a run as alone";
    // Needed besides the comparison above, which would also hold if both requests had succeeded.
    EXPECT_NE(results[0], 0u);
}

TEST_F(W32n50Test, HandlesGoStaleOnRemovalAndRestart)
{
    ASSERT_TRUE(driver.ctl({"remove"}));
    EXPECT_NE(query(handle, OID_VENDOR_PROBE, 4).rc, 0u);
    EXPECT_EQ(W32N_OpenAdapterA(openName().c_str()), -1) << "no card to open";
    ASSERT_TRUE(driver.ctl({"insert"}));
    EXPECT_NE(query(handle, OID_VENDOR_PROBE, 4).rc, 0u) << "an old handle stays stale";
    // Inserting the card again does not revive the old number, so the test has to close it and
    // open the name anew.
    W32N_CloseAdapter(handle);
    handle = W32N_OpenAdapterA(openName().c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(query(handle, OID_VENDOR_PROBE, 4).rc, 0u);

    ASSERT_TRUE(driver.ctl({"restart"}));
    EXPECT_NE(query(handle, OID_VENDOR_PROBE, 4).rc, 0u);

    W32N_CloseAdapter(handle);
    ASSERT_TRUE(driver.ctl({"disable"}));
    EXPECT_EQ(W32N_OpenAdapterA(openName().c_str()), -1) << "a disabled card cannot be opened";
    ASSERT_TRUE(driver.ctl({"enable"}));
    handle = W32N_OpenAdapterA(openName().c_str());
    EXPECT_GE(handle, 0);
}

TEST_F(W32n50Test, SuspendedCardAnswersAgainAfterResume)
{
    // Unlike removal and restart, a suspend only interrupts the handle: requests fail while it
    // lasts and work afterwards without a new open.
    ASSERT_TRUE(driver.ctl({"suspend"}));
    EXPECT_NE(query(handle, OID_VENDOR_PROBE, 4).rc, 0u);
    ASSERT_TRUE(driver.ctl({"resume"}));
    EXPECT_EQ(query(handle, OID_VENDOR_PROBE, 4).rc, 0u) << "a resume keeps the handle";
}

TEST_F(W32n50Test, RequestsFailOnceTheDriverIsGone)
{
    // With the daemon stopped, both a handle from before and a new open have to report failure.
    driver.stop();
    EXPECT_NE(query(handle, OID_VENDOR_PROBE, 4).rc, 0u);
    EXPECT_EQ(W32N_OpenAdapterA(openName().c_str()), -1);
}

TEST_F(W32n50Test, JoinsByNameAndByWepKey)
{
    ASSERT_EQ(set(handle, OID_802_11_SSID, ssidBytes("Annex-A")).rc, 0u);
    // The set returns before the card has joined, so the result has to be polled for.
    ASSERT_TRUE(waitUntil([&] { return connected(handle); }));
    EXPECT_EQ(joinedSsid(handle), "Annex-A");

    // A WEP network: the transmit key must be the network's.
    std::vector<uint8_t> key = {0, 0, 0, 0, 0x03, 0, 0, 0x80, 5, 0, 0, 0, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F};
    // The layout is four little-endian fields: total length, key index, key length, then the key.
    // The total is 4 + 4 + 4 + 5 = 17. The index bytes 03 00 00 80 read as 0x80000003: key number
    // 3, with the top bit marking it as the transmit key.
    key[0] = static_cast<uint8_t>(key.size());
    ASSERT_EQ(set(handle, OID_802_11_ADD_WEP, key).rc, 0u);
    // For this OID the value 0 means that WEP is enabled.
    ASSERT_EQ(set(handle, OID_802_11_WEP_STATUS, u32Bytes(0)).rc, 0u);
    ASSERT_EQ(set(handle, OID_802_11_SSID, ssidBytes("Lab-WEP64")).rc, 0u);
    // Checked without waiting: the earlier network must already be left when the set returns.
    EXPECT_FALSE(connected(handle));
    ASSERT_TRUE(driver.ctl({"network", "set", "Annex-A", "rssi=-40"})) << "a change the card looks at";
    // The card settles on trying the network with the key it refuses, and stays unjoined.
    ASSERT_TRUE(waitUntil([&] { return driverSays("authenticating to \"Lab-WEP64\""); }));
    EXPECT_FALSE(connected(handle)) << "a wrong key does not join";

    // The key starts at offset 12, so offset 16 is its last byte. Changing 5F to 5E gives
    // 1A2B3C4D5E, with which the join succeeds.
    key[16] = 0x5E;
    ASSERT_EQ(set(handle, OID_802_11_ADD_WEP, key).rc, 0u);
    ASSERT_EQ(set(handle, OID_802_11_SSID, ssidBytes("Lab-WEP64")).rc, 0u);
    ASSERT_TRUE(waitUntil([&] { return connected(handle); }));
    EXPECT_EQ(joinedSsid(handle), "Lab-WEP64");

    ASSERT_EQ(set(handle, OID_802_11_DISASSOCIATE, {}).rc, 0u);
    EXPECT_FALSE(connected(handle));
}

TEST_F(W32n50Test, StartingCardReadsItsRegistrySettings)
{
    auto &store = wlanreg::Store::process();
    const std::string key = std::string(kClassKey) + "\\0001";
    // An ASSERT inside a lambda returns from the lambda only. A failed write marks the test as
    // failed, but the lines after the call still run.
    auto text = [&](const char *name, const std::string &value) {
        ASSERT_EQ(store.setValue(wlanreg::Root::LocalMachine, key, name, wlanreg::REG_SZ, value.data(), value.size()),
                  wlanreg::ERROR_SUCCESS);
    };
    std::string cipher;
    // The 26 hex digits are 13 bytes, the length given here and again in `keyLength2`. The id used
    // for enciphering has to equal the `CardCfgId` stored below, or the key cannot be recovered.
    ASSERT_TRUE(keyprotect::EncipherKeyHex("my-card-id", "00112233445566778899AABBCC", 13, &cipher));
    text("ssid", "Atrium-A128");
    text("privacyInvoked", "1");
    text("defaultkey", "2");
    text("keyLength2", "13");
    text("key2", cipher);
    text("CardCfgId", "my-card-id");
    // The settings are read when the card starts, so they are written first and take effect
    // through the restart. That also makes the handle stale, hence the close and the new open.
    ASSERT_TRUE(driver.ctl({"restart"}));
    W32N_CloseAdapter(handle);
    handle = W32N_OpenAdapterA(openName().c_str());
    ASSERT_TRUE(waitUntil([&] { return connected(handle); }));
    EXPECT_EQ(joinedSsid(handle), "Atrium-A128");

    text("CardCfgId", "another-id"); // the stored key no longer deciphers to the network's
    ASSERT_TRUE(driver.ctl({"restart"}));
    W32N_CloseAdapter(handle);
    handle = W32N_OpenAdapterA(openName().c_str());
    // Waiting for the attempt matters: right after the restart the card is unconnected anyway, and
    // the check below would pass without the key having been tried.
    ASSERT_TRUE(waitUntil([&] { return driverSays("authenticating to \"Atrium-A128\""); }));
    EXPECT_FALSE(connected(handle));
}

} // namespace
} // namespace drvtest
