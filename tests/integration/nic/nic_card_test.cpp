// The NIC libraries against a private wlandrv: the card list, the card's TCP/IP
// settings on both families' paths and the card restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "driver_process.h"
#include "nic_fixture.h"
#include "nic_library.h"
#include "protocol.h"

namespace {

using wlanevents::EventClient;

// Pairs an emulated Windows, handed to the daemon through WLAN_WINDOWS, with the library file to
// load for it.
struct Family {
    const char *windows;
    const char *library;
};

class NicCardTest : public ::testing::Test {
protected:
    // The order matters: constructing DriverProcess sets the environment with the socket and
    // registry paths, so it comes before the library is loaded and the device manager opened.
    void startFamily(const Family &family)
    {
        driver_ = std::make_unique<DriverProcess>(family.windows, kScenario);
        ASSERT_TRUE(driver_->start()) << driver_->why();
        nic_ = std::make_unique<NicLibrary>(family.library);
        ASSERT_TRUE(nic_->loaded()) << family.library << ": " << dlerror();
        ASSERT_EQ(nic_->openDeviceMgr(), 1);
    }

    // The card list; the test's card must be its only entry.
    NicEntry theCard()
    {
        NicEntry entries[50]{};
        int32_t count = 50;
        EXPECT_EQ(nic_->getActiveNics(entries, 50, &count), 1);
        EXPECT_EQ(count, 1);
        // A failed call is recorded by EXPECT and the test goes on with a zeroed entry.
        return entries[0];
    }

    WLAN_Ip_Address_Info ipDetail()
    {
        WLAN_Ip_Address_Info record{};
        // Each call expects success, so a card that vanishes while leaseHeld() is being polled
        // fails the test instead of only prolonging the wait.
        EXPECT_EQ(nic_->getIpDetail(kCardMac, &record), 1) << nic_->errorCode();
        return record;
    }

    bool leaseHeld() { return std::string(ipDetail().cIpAddress).rfind("10.77.0.", 0) == 0; }

    // Members are destroyed in reverse order, so nic_ closes its device manager while the daemon
    // in driver_ still runs. Keep driver_ declared first.
    std::unique_ptr<DriverProcess> driver_;
    std::unique_ptr<NicLibrary> nic_;
};

constexpr Family kNt{"xp", "libkelvanic.so"};
constexpr Family k9x{"98", "libkelvanic9x.so"};

// The record starts zeroed, so blDhcpEnabled stays 0, which means a static setting. A caller that
// wants DHCP sets the flag itself. The texts are copied without a length check and must fit their
// fields.
WLAN_Ip_Address_Info staticRecord(const char *ip, const char *mask, const char *gateway, const char *dns)
{
    WLAN_Ip_Address_Info record{};
    std::strcpy(record.cIpAddress, ip);
    std::strcpy(record.cNetMask, mask);
    std::strcpy(record.cGateway, gateway);
    std::strcpy(record.cDnsServer, dns);
    std::memcpy(record.LocalMAC, kCardMac, sizeof kCardMac);
    return record;
}

TEST_F(NicCardTest, NtCardListNamesTheCardByItsDeviceNameAndFollowsItsState)
{
    startFamily(kNt);
    NicEntry card = theCard();
    EXPECT_STREQ(card.cName, kCardInstance);
    EXPECT_STREQ(card.cDescription, "Dual-Band Wireless Adapter");
    EXPECT_NE(card.Enabled, 0);

    ASSERT_TRUE(driver_->ctl({"disable"}));
    EXPECT_EQ(theCard().Enabled, 0);
    ASSERT_TRUE(driver_->ctl({"enable"}));
    EXPECT_NE(theCard().Enabled, 0);

    ASSERT_TRUE(driver_->ctl({"remove"}));
    NicEntry entries[2]{};
    // Starting from 2 proves that the call writes the count. An empty list is a success, whereas
    // the calls below that name the missing card fail.
    int32_t count = 2;
    EXPECT_EQ(nic_->getActiveNics(entries, 2, &count), 1);
    EXPECT_EQ(count, 0);
    WLAN_Ip_Address_Info record{};
    EXPECT_EQ(nic_->getIpDetail(kCardMac, &record), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_NO_SUCH_CARD);
    // card was read before the removal, so this passes a well-formed entry whose card is gone.
    EXPECT_EQ(nic_->propertyChange(&card), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_NO_SUCH_CARD);
}

TEST_F(NicCardTest, CardListRespectsTheCapacity)
{
    startFamily(kNt);
    NicEntry guard{};
    // The fill pattern reveals a write past the capacity: with capacity 0 the first entry must
    // keep its bytes, with capacity 1 the second.
    std::memset(&guard, 0xA5, sizeof guard);
    NicEntry entries[2] = {guard, guard};
    int32_t count = 0;
    EXPECT_EQ(nic_->getActiveNics(entries, 0, &count), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_MORE_DATA);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(std::memcmp(&entries[0], &guard, sizeof guard), 0);

    // count is still 0 from the call before, yet one entry is returned: the capacity comes from
    // the second argument, not from the incoming count.
    EXPECT_EQ(nic_->getActiveNics(entries, 1, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(std::memcmp(&entries[1], &guard, sizeof guard), 0);
}

TEST_F(NicCardTest, NtIpDetailOfADhcpLease)
{
    startFamily(kNt);
    // The lease arrives some time after the daemon first answers, so the address is polled before
    // the record is examined.
    ASSERT_TRUE(waitFor([&] { return leaseHeld(); })) << ipDetail().cIpAddress;
    WLAN_Ip_Address_Info record = ipDetail();
    const std::string ip = record.cIpAddress;
    const int host = std::stoi(ip.substr(std::strlen("10.77.0.")));
    EXPECT_GT(host, 1) << ip;   // .0 is the network, .1 the server
    EXPECT_LT(host, 255) << ip; // .255 the broadcast
    EXPECT_STREQ(record.cNetMask, "255.255.255.0");
    EXPECT_STREQ(record.cGateway, "10.77.0.1");
    EXPECT_STREQ(record.cDhcpServer, "10.77.0.1");
    EXPECT_EQ(record.blDhcpEnabled, 1);
    EXPECT_EQ(std::memcmp(record.LocalMAC, kCardMac, 6), 0);
    EXPECT_STREQ(record.cDnsServer, "10.77.0.1");

    const uint8_t otherMac[6] = {0x00, 0x0C, 0x41, 0x5A, 0x10, 0x99};
    WLAN_Ip_Address_Info untouched{};
    EXPECT_EQ(nic_->getIpDetail(otherMac, &untouched), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_NO_SUCH_CARD);
}

TEST_F(NicCardTest, NtSetIpInfoAppliesAStaticSettingAndBackToDhcp)
{
    startFamily(kNt);
    NicEntry card = theCard();
    WLAN_Ip_Address_Info fixed = staticRecord("10.9.8.7", "255.255.0.0", "10.9.0.1", "1.2.3.4,5.6.7.8");
    ASSERT_EQ(nic_->setIpInfo(&card, &fixed), 1) << nic_->errorCode();
    WLAN_Ip_Address_Info record = ipDetail();
    EXPECT_STREQ(record.cIpAddress, "10.9.8.7");
    EXPECT_STREQ(record.cNetMask, "255.255.0.0");
    EXPECT_STREQ(record.cGateway, "10.9.0.1");
    EXPECT_EQ(record.blDhcpEnabled, 0);
    EXPECT_STREQ(record.cDhcpServer, "");
    EXPECT_STREQ(record.cDnsServer, "1.2.3.4,5.6.7.8");

    // A setting the card refuses changes nothing.
    WLAN_Ip_Address_Info broken = staticRecord("10.9.8", "255.255.0.0", "10.9.0.1", "");
    // "10.9.8" has only three parts. Reading the address back afterwards shows that the earlier
    // static setting survived the refusal.
    EXPECT_EQ(nic_->setIpInfo(&card, &broken), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_INVALID_DATA);
    EXPECT_STREQ(ipDetail().cIpAddress, "10.9.8.7");

    // A DHCP record as the monitor writes it: no DNS servers of its own.
    WLAN_Ip_Address_Info dhcp = staticRecord("0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0,0.0.0.0");
    // staticRecord() leaves the flag at 0, so it is set here.
    dhcp.blDhcpEnabled = 1;
    ASSERT_EQ(nic_->setIpInfo(&card, &dhcp), 1) << nic_->errorCode();
    EXPECT_TRUE(waitFor([&] { return leaseHeld(); })) << ipDetail().cIpAddress;
    record = ipDetail();
    EXPECT_EQ(record.blDhcpEnabled, 1);
    EXPECT_STREQ(record.cDnsServer, "10.77.0.1") << "the DHCP server's";
}

TEST_F(NicCardTest, Win9xCardListCarriesTheDeviceNamesFirstBytesAt264)
{
    startFamily(k9x);
    NicEntry card = theCard();
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(&card);
    // The four bytes compared are "{5B0", the start of the instance name without the "Net\" prefix
    // that cName carries.
    EXPECT_EQ(std::memcmp(bytes + 264, kCardInstance, 4), 0);
    EXPECT_EQ(std::string(card.cName), std::string("Net\\") + kCardInstance);
    EXPECT_NE(card.Enabled, 0);
}

TEST_F(NicCardTest, Win9xDhcpStateAndTheAlreadyOnCase)
{
    startFamily(k9x);
    NicEntry card = theCard();
    // -1 is neither state, so reading 1 afterwards proves that the call stored a result.
    int32_t dhcp = -1;
    ASSERT_EQ(nic_->getDhcpStatus9x(card.cName, &dhcp), 1) << nic_->errorCode();
    EXPECT_EQ(dhcp, 1);
    // Turning DHCP on while it is on counts as a failure with its own error code; after the static
    // setting below, the same call succeeds.
    EXPECT_EQ(nic_->enableDhcp9x(&card), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_DHCP_ALREADY_ON);

    ASSERT_EQ(nic_->enableStatic9x(&card, "10.9.8.7", "255.255.0.0", "10.9.0.1"), 1) << nic_->errorCode();
    char dns[] = "1.2.3.4,5.6.7.8";
    // The length excludes the terminating NUL: 15 for this text.
    int32_t length = static_cast<int32_t>(std::strlen(dns));
    ASSERT_EQ(nic_->enableDns9x(dns, &length, 1), 1) << nic_->errorCode();
    ASSERT_EQ(nic_->getDhcpStatus9x(card.cName, &dhcp), 1);
    EXPECT_EQ(dhcp, 0);
    WLAN_Ip_Address_Info record = ipDetail();
    EXPECT_STREQ(record.cIpAddress, "10.9.8.7");
    EXPECT_STREQ(record.cNetMask, "255.255.0.0");
    EXPECT_STREQ(record.cGateway, "10.9.0.1");
    EXPECT_STREQ(record.cDnsServer, "1.2.3.4,5.6.7.8");

    EXPECT_EQ(nic_->enableDhcp9x(&card), 1) << nic_->errorCode();
    ASSERT_EQ(nic_->getDhcpStatus9x(card.cName, &dhcp), 1);
    EXPECT_EQ(dhcp, 1);
    EXPECT_TRUE(waitFor([&] { return leaseHeld(); })) << ipDetail().cIpAddress;

    const char otherCard[] = "Net\\{0000FFFF-0000-0000-0000-000000000000}";
    EXPECT_EQ(nic_->getDhcpStatus9x(otherCard, &dhcp), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_NO_SUCH_CARD);
}

// The card restart a TCP/IP change ends with: the subscriber sees removal, tree
// changed, arrival, tree changed, and the card is back in the list.
TEST_F(NicCardTest, PropertyChangeRestartsTheCardWithDeviceEventsInOrder)
{
    for (const Family &family : {kNt, k9x}) {
        SCOPED_TRACE(family.windows);
        startFamily(family);
        // Subscribes before the restart, so that the stream covers the removal as well as the
        // arrival.
        EventClient events(driver_->socketPath());
        ASSERT_TRUE(events.connect());
        NicEntry card = theCard();
        ASSERT_EQ(nic_->propertyChange(&card), 1) << nic_->errorCode();
        auto seen = collectEvents(events, 4);
        EXPECT_EQ(codesOf(seen), (std::vector<uint32_t>{0x8004, 7, 0x8000, 7}));
        for (const auto &event : seen) {
            EXPECT_EQ(event.kind, wlanevents::Event::Kind::DeviceChange);
            EXPECT_EQ(event.deviceName, kCardInstance);
        }
        EXPECT_NE(theCard().Enabled, 0);
        // The library goes first because its destructor closes the device manager. Without these
        // resets, startFamily() would replace the daemon in the next round while the old library
        // was still open.
        nic_.reset();
        driver_.reset();
    }
}

TEST_F(NicCardTest, AnOpenDeviceManagerOutlivesADaemonRestart)
{
    startFamily(kNt);
    EXPECT_STREQ(theCard().cName, kCardInstance);
    driver_->stop();
    NicEntry entries[2]{};
    int32_t count = 2;
    EXPECT_EQ(nic_->getActiveNics(entries, 2, &count), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_DRIVER_NOT_READY);
    ASSERT_TRUE(driver_->start()) << driver_->why();
    // The device manager is not opened again here. The daemon restarts from the same scenario
    // file, so the card returns under the same instance name.
    EXPECT_STREQ(theCard().cName, kCardInstance);
}

// The extension: the caller's connection carries the requests (the library cannot reach
// the daemon on its own meanwhile) and stays the caller's, open and in step.
TEST_F(NicCardTest, RequestsGoOverALentConnectionThatStaysTheCallers)
{
    namespace proto = wlandrv::proto;
    startFamily(kNt);
    ASSERT_EQ(nic_->closeDeviceMgr(), 1);
    const auto use =
        reinterpret_cast<decltype(&NIC_UseDriverConnection)>(dlsym(nic_->handle, "NIC_UseDriverConnection"));
    ASSERT_NE(use, nullptr);
    const int own = proto::connectDriver();
    ASSERT_GE(own, 0);
    ASSERT_EQ(use(own), 1);
    const std::string socket = std::getenv("WLAN_DRIVER");
    setenv("WLAN_DRIVER", (socket + ".nobody").c_str(), 1);
    EXPECT_STREQ(theCard().cName, kCardInstance);
    setenv("WLAN_DRIVER", socket.c_str(), 1);
    EXPECT_EQ(use(-1), 1);

    proto::Status status{};
    std::vector<uint8_t> reply;
    EXPECT_TRUE(proto::transact(own, proto::Command::CardList, nullptr, 0, &status, &reply));
    EXPECT_EQ(status, proto::Status::Ok);
    close(own);
    // A connection that is no longer one: refused, and the calls connect themselves.
    EXPECT_EQ(use(own), 0);
    EXPECT_EQ(nic_->errorCode(), NIC_ERROR_DRIVER_NOT_READY);
    EXPECT_STREQ(theCard().cName, kCardInstance);
}

} // namespace
