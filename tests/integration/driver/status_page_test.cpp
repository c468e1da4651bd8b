// The status page between a private wlandrv and libw32n50.so: its answers are the
// socket's, byte for byte, in every state of the card; it follows the card while the
// daemon does not run at all; readers see each change whole; the daemon's end shows at
// once; the page is read-only and holds no keys. Against stand-in daemons: one from
// before the page, one without a page and one handing out pages that cannot be trusted
// are all served over the socket.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "fake_driver.h"
#include "ndis_helpers.h"
#include "page_bytes.h"
#include "private_driver.h"
#include "request_results.h"
#include "status_page.h"
#include "wlan_security.h"

namespace drvtest {
namespace {

namespace proto = wlandrv::proto;

constexpr const char *kOpenName = "\\Device\\{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}";
constexpr uint32_t OID_LINK_SPEED = 0x00010107, OID_MEDIA_CONNECT = 0x00010114, OID_MAC = 0x01010102,
                   OID_BSSID = 0x0D010101, OID_SSID = 0x0D010102, OID_RSSI = 0x0D010206, OID_RATES = 0x0D01020E,
                   OID_ADD_WEP = 0x0D010113, OID_WEP_STATUS = 0x0D01011B, OID_TURBO = 0xFF000014,
                   OID_VENDOR_STATUS = 0xFF100004, OID_RADIO = 0xFF300000, OID_DRIVER_STATE = 0xFFF0000B,
                   OID_JOIN_REASON = 0xFFF0000C, OID_LINK_SECURITY = 0xFFF00011;

// A client of the protocol before the page: its own connection, every query on the wire.
class WireClient {
public:
    WireClient()
    {
        fd_ = proto::connectDriver();
        proto::OpenRequest req{};
        proto::putText(req.name, kOpenName);
        proto::Status status;
        std::vector<uint8_t> rest;
        if (fd_ >= 0 && proto::transact(fd_, proto::Command::OpenAdapter, &req, sizeof req, &status, &rest) &&
            status == proto::Status::Ok && rest.size() == sizeof open_)
            std::memcpy(&open_, rest.data(), sizeof open_);
    }
    ~WireClient() { close(fd_); }
    WireClient(const WireClient &) = delete;
    WireClient &operator=(const WireClient &) = delete;
    bool opened() const { return open_.cardId != 0; }

    Reply query(uint32_t oid, uint32_t length)
    {
        std::vector<uint8_t> payload(sizeof(proto::NdisRequestHeader) + length, 0);
        const proto::NdisRequestHeader h{open_.cardId, open_.generation, 0, {0, 0, 0}, oid, length};
        std::memcpy(payload.data(), &h, sizeof h);
        proto::Status status;
        std::vector<uint8_t> rest;
        Reply r;
        r.data.assign(length, 0);
        if (!proto::transact(fd_, proto::Command::NdisRequest, payload.data(), payload.size(), &status, &rest) ||
            rest.size() < sizeof(proto::NdisReplyHeader)) {
            r.rc = 0xDEAD;
            return r;
        }
        proto::NdisReplyHeader answer;
        std::memcpy(&answer, rest.data(), sizeof answer);
        r.rc = w32n::errorFor(status);
        r.written = answer.bytesWritten;
        r.needed = answer.bytesNeeded;
        std::copy(rest.begin() + sizeof answer, rest.end(), r.data.begin());
        return r;
    }

private:
    int fd_ = -1;
    proto::OpenReply open_{};
};

class StatusPageTest : public ::testing::Test {
public:
    PrivateDriver driver;
    int32_t handle = -1;

    void SetUp() override
    {
        ASSERT_TRUE(driver.running()) << driver.log();
        handle = W32N_OpenAdapterA(kOpenName);
        ASSERT_GE(handle, 0);
    }
    void TearDown() override { W32N_CloseAdapter(handle); }

    bool connectedTo(int32_t h, const std::string &ssid)
    {
        const Reply connect = query(h, OID_MEDIA_CONNECT, 4);
        const Reply name = query(h, OID_SSID, 36);
        return connect.rc == 0 && connect.u32() == 0 && name.rc == 0 && name.u32() == ssid.size() &&
               std::equal(ssid.begin(), ssid.end(), name.data.begin() + 4);
    }
    void join(const std::string &ssid)
    {
        ASSERT_EQ(set(handle, OID_SSID, ssidBytes(ssid)).rc, 0u);
        ASSERT_TRUE(waitUntil([&] { return connectedTo(handle, ssid); })) << ssid;
    }
};

struct CardState {
    const char *what;
    std::function<void(StatusPageTest &, PrivateDriver &, int32_t)> enter, leave;
};

TEST_F(StatusPageTest, AnswersAreTheSocketsInEveryState)
{
    const auto nothing = [](StatusPageTest &, PrivateDriver &, int32_t) {};
    const auto ctl = [](const std::vector<std::string> &args) {
        return [args](StatusPageTest &, PrivateDriver &d, int32_t) { ASSERT_TRUE(d.ctl(args)); };
    };
    const CardState states[] = {
        {"joined", [](StatusPageTest &t, PrivateDriver &, int32_t) { t.join("Annex-A"); }, nothing},
        {"looking for a network that is not there",
         [](StatusPageTest &, PrivateDriver &, int32_t h) { ASSERT_EQ(set(h, OID_SSID, ssidBytes("Nowhere")).rc, 0u); },
         nothing},
        {"radio off",
         [](StatusPageTest &, PrivateDriver &, int32_t h) { ASSERT_EQ(set(h, OID_RADIO, u32Bytes(0)).rc, 0u); },
         [](StatusPageTest &, PrivateDriver &, int32_t h) { ASSERT_EQ(set(h, OID_RADIO, u32Bytes(1)).rc, 0u); }},
        {"suspended", ctl({"suspend"}), ctl({"resume"})},
        {"disabled", ctl({"disable"}), ctl({"enable"})},
        {"removed", ctl({"remove"}), ctl({"insert"})},
        {"restarted since the open", ctl({"restart"}), nothing},
    };
    const uint32_t oids[] = {OID_LINK_SPEED, OID_MEDIA_CONNECT, OID_BSSID,       OID_SSID,
                             OID_RSSI,       OID_RATES,         OID_TURBO,       OID_VENDOR_STATUS,
                             OID_RADIO,      OID_DRIVER_STATE,  OID_JOIN_REASON, OID_LINK_SECURITY,
                             OID_MAC};
    const uint32_t lengths[] = {0, 3, 4, 8, 35, 36, 271, 272, 300};
    for (const CardState &state : states) {
        SCOPED_TRACE(state.what);
        W32N_CloseAdapter(handle);
        handle = W32N_OpenAdapterA(kOpenName);
        ASSERT_GE(handle, 0);
        WireClient wire;
        ASSERT_TRUE(wire.opened());
        state.enter(*this, driver, handle);
        for (uint32_t oid : oids)
            for (uint32_t length : lengths) {
                SCOPED_TRACE(testing::Message()
                             << std::hex << "OID 0x" << oid << std::dec << ", " << length << " bytes");
                const Reply page = query(handle, oid, length);
                const Reply socket = wire.query(oid, length);
                EXPECT_EQ(page.rc, socket.rc);
                EXPECT_EQ(page.written, socket.written);
                EXPECT_EQ(page.needed, socket.needed);
                EXPECT_EQ(page.data, socket.data);
            }
        state.leave(*this, driver, handle);
    }
}

TEST_F(StatusPageTest, StatusIsReadWhileTheDaemonDoesNotRun)
{
    join("Annex-A");
    const Reply bssid = query(handle, OID_BSSID, 6);
    ASSERT_EQ(bssid.rc, 0u);
    driver.sendSignal(SIGSTOP); // a request over the socket would now wait for the reply's time-out
    // Let go before the driver's end: a SIGCONT at the end could cancel a stop the daemon's
    // exit needs (the leak checker stops its threads).
    const std::unique_ptr<PrivateDriver, void (*)(PrivateDriver *)> resume(
        &driver, [](PrivateDriver *d) { d->sendSignal(SIGCONT); });
    EXPECT_TRUE(connectedTo(handle, "Annex-A"));
    W32N_REQUEST run[2] = {};
    std::vector<uint8_t> status(272), rates(8);
    run[0] = {{}, W32N_REQUEST_QUERY, {}, OID_VENDOR_STATUS, status.data(), 272, 0, 0};
    run[1] = {{}, W32N_REQUEST_QUERY, {}, OID_RATES, rates.data(), 8, 0, 0};
    uint32_t results[2] = {1, 1};
    EXPECT_EQ(W32N_MakeNdisRequests(handle, run, 2, results), 0u);
    EXPECT_EQ(results[0], 0u);
    EXPECT_EQ(results[1], 0u);
    EXPECT_TRUE(std::equal(bssid.data.begin(), bssid.data.end(), status.begin() + 148)) << "the joined access point";
}

TEST_F(StatusPageTest, ReadersSeeEveryChangeWhole)
{
    join("Harbor-G");
    const std::vector<uint8_t> harbor = query(handle, OID_BSSID, 6).data;
    join("Annex-A");
    const std::vector<uint8_t> annex = query(handle, OID_BSSID, 6).data;
    ASSERT_NE(harbor, annex);

    std::atomic<bool> done{false};
    std::atomic<int> mixed{0}, reads{0};
    const int32_t reader = W32N_OpenAdapterA(kOpenName);
    ASSERT_GE(reader, 0);
    std::thread watcher([&] {
        std::vector<uint8_t> ssid(36), status(272);
        while (!done) {
            W32N_REQUEST run[2] = {};
            run[0] = {{}, W32N_REQUEST_QUERY, {}, OID_SSID, ssid.data(), 36, 0, 0};
            run[1] = {{}, W32N_REQUEST_QUERY, {}, OID_VENDOR_STATUS, status.data(), 272, 0, 0};
            uint32_t results[2] = {1, 1};
            if (W32N_MakeNdisRequests(reader, run, 2, results) != 0 || results[0] != 0 || results[1] != 0)
                continue;
            ++reads;
            // One copy of the page: the name and the access point of the same network.
            const std::string name(ssid.begin() + 4, ssid.begin() + 4 + std::min<uint8_t>(ssid[0], 32));
            const std::vector<uint8_t> ap(status.begin() + 148, status.begin() + 154);
            const bool whole = (name == "Annex-A" && ap == annex) || (name == "Harbor-G" && ap == harbor) ||
                               (name.empty() && ap == std::vector<uint8_t>(6, 0));
            if (!whole)
                ++mixed;
        }
    });
    for (int round = 0; round < 6; ++round)
        join(round % 2 ? "Annex-A" : "Harbor-G");
    ASSERT_TRUE(waitUntil([&] { return reads > 0; }));
    done = true;
    watcher.join();
    W32N_CloseAdapter(reader);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
}

TEST_F(StatusPageTest, TheDaemonsEndShowsAtOnce)
{
    join("Annex-A");
    driver.sendSignal(SIGKILL); // no chance to let go of the page
    driver.stop();
    EXPECT_NE(query(handle, OID_MEDIA_CONNECT, 4).rc, 0u);
    EXPECT_EQ(W32N_OpenAdapterA(kOpenName), -1);
}

TEST_F(StatusPageTest, ThePageIsReadOnlyAndHoldsNoKeys)
{
    // A 128-bit WEP key and a pass phrase the card was given.
    const std::vector<uint8_t> wep = {0x5C, 0x3E, 0x91, 0x07, 0xA4, 0x6B, 0xD2, 0x18, 0xF0, 0x4D, 0x29, 0xB7, 0x83};
    std::vector<uint8_t> add = {0, 0, 0, 0, 0, 0, 0, 0x80, 13, 0, 0, 0};
    add.insert(add.end(), wep.begin(), wep.end());
    add[0] = static_cast<uint8_t>(add.size());
    ASSERT_EQ(set(handle, OID_ADD_WEP, add).rc, 0u);
    ASSERT_EQ(set(handle, OID_WEP_STATUS, u32Bytes(0)).rc, 0u);
    const std::string phrase = "violet-harbour-lantern";
    std::vector<uint8_t> pass = u32Bytes(WLAN_SECURITY_WPA2);
    const std::vector<uint8_t> length = u32Bytes(static_cast<uint32_t>(phrase.size()));
    pass.insert(pass.end(), length.begin(), length.end());
    pass.insert(pass.end(), phrase.begin(), phrase.end());
    pass.resize(8 + WLAN_PASS_PHRASE_MAX, 0);
    ASSERT_EQ(set(handle, OID_SSID, ssidBytes("Atrium-A128")).rc, 0u);
    ASSERT_EQ(set(handle, WLAN_OID_PASS_PHRASE, pass).rc, 0u);

    const int fd = proto::connectDriver();
    ASSERT_GE(fd, 0);
    proto::Status status;
    std::vector<uint8_t> rest;
    int page = -1;
    ASSERT_TRUE(proto::transactDescriptor(fd, proto::Command::StatusPage, &status, &rest, &page));
    close(fd);
    ASSERT_GE(page, 0);
    EXPECT_EQ(mmap(nullptr, proto::kStatusPageSize, PROT_READ | PROT_WRITE, MAP_SHARED, page, 0), MAP_FAILED);
    EXPECT_LT(write(page, "x", 1), 0);
    EXPECT_NE(ftruncate(page, 0), 0);
    std::vector<uint8_t> bytes(proto::kStatusPageSize);
    ASSERT_EQ(pread(page, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    close(page);
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), wep.begin(), wep.end()), bytes.end()) << "the WEP key";
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), phrase.begin(), phrase.end()), bytes.end()) << "the pass phrase";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin("Atrium-A128"), std::end("Atrium-A128") - 1),
              bytes.end())
        << "the status it does hold";
}

// A stand-in daemon in a private folder of its own.
class StandInTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override
    {
        char name[] = "/tmp/wlan-standin-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        setenv("WLAN_DRIVER", (folder + "/driver.sock").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // What a media-connect query on a fresh handle answers: from the page (1) or the socket.
    static uint32_t mediaConnect(FakeDriver &fake)
    {
        EXPECT_TRUE(fake.listening());
        const int32_t h = W32N_OpenAdapterA(kOpenName);
        EXPECT_GE(h, 0);
        const Reply r = query(h, OID_MEDIA_CONNECT, 4);
        W32N_CloseAdapter(h);
        EXPECT_EQ(r.rc, 0u);
        return r.u32();
    }
};

TEST_F(StandInTest, DaemonsWithoutThePageServeOverTheSocket)
{
    for (const auto mode : {FakeDriver::PageMode::Drop, FakeDriver::PageMode::Refuse}) {
        SCOPED_TRACE(mode == FakeDriver::PageMode::Drop ? "a daemon from before the page" : "a daemon without one");
        FakeDriver fake(mode);
        EXPECT_EQ(mediaConnect(fake), FakeDriver::kSocketAnswer);
        EXPECT_EQ(fake.socketRequests(), 1);
    }
}

TEST_F(StandInTest, PagesThatCannotBeTrustedAreLeftForTheSocket)
{
    struct Case {
        const char *what;
        std::function<void(proto::PageBytes &)> spoil;
        uint32_t answer;
    };
    const Case cases[] = {
        {"a good page", [](proto::PageBytes &) {}, 1},
        {"a page for another open", [](proto::PageBytes &p) { p.bytes[proto::kBodyOffset] = 9; },
         static_cast<uint32_t>(-1)},
        {"truncated", [](proto::PageBytes &p) { p.size = 64; }, FakeDriver::kSocketAnswer},
        {"free to shrink", [](proto::PageBytes &p) { p.seals = 0; }, FakeDriver::kSocketAnswer},
        {"garbage", [](proto::PageBytes &p) { std::fill(p.bytes.begin(), p.bytes.end(), 0x5A); },
         FakeDriver::kSocketAnswer},
        {"a write that never ends", [](proto::PageBytes &p) { p.setSequence(1); }, FakeDriver::kSocketAnswer},
        {"its daemon gone", [](proto::PageBytes &p) { p.setOwner(proto::kOwnerDied); }, FakeDriver::kSocketAnswer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        proto::PageBytes page(FakeDriver::kGeneration);
        c.spoil(page);
        const int fd = page.descriptor();
        FakeDriver fake(FakeDriver::PageMode::Hand, fd);
        const int32_t h = W32N_OpenAdapterA(kOpenName);
        ASSERT_GE(h, 0);
        const Reply r = query(h, OID_MEDIA_CONNECT, 4);
        W32N_CloseAdapter(h);
        close(fd);
        if (c.answer == static_cast<uint32_t>(-1)) {
            EXPECT_NE(r.rc, 0u) << "a stale handle, as the page says";
            continue;
        }
        EXPECT_EQ(r.rc, 0u);
        EXPECT_EQ(r.u32(), c.answer);
    }
}

} // namespace
} // namespace drvtest
