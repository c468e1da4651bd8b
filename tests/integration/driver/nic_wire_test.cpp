// The NIC commands as the NIC libraries send them.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "private_driver.h"

namespace drvtest {
namespace {

namespace proto = wlandrv::proto;
// Sends NIC commands as raw protocol structs over one socket to a private daemon, then checks the
// status and the bytes that come back. The fixture gives each test its own daemon and connection;
// call returns the status of a request, while ip and cards also decode the reply. Changes made
// through driver.ctl travel on a separate connection, and the next request on fd is expected to
// show them.
constexpr const char *kInstance = "{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}";
const uint8_t kMac[6] = {0x00, 0x0C, 0x41, 0x5A, 0x10, 0x01};

class NicWireTest : public ::testing::Test {
protected:
    PrivateDriver driver;
    int fd = -1;

    void SetUp() override
    {
        ASSERT_TRUE(driver.running()) << driver.log();
        // Connects only once the driver member is up, since its constructor sets the environment
        // that leads to the socket.
        fd = proto::connectDriver();
        ASSERT_GE(fd, 0);
    }
    void TearDown() override { close(fd); }

    template <typename T>
    proto::Status call(proto::Command c, const T &req, std::vector<uint8_t> *rest = nullptr)
    {
        // Starts as Failed so that an exchange that breaks off before a status arrives is not
        // taken for Ok.
        proto::Status s = proto::Status::Failed;
        EXPECT_TRUE(proto::transact(fd, c, &req, sizeof req, &s, rest));
        return s;
    }
    proto::CardRequest card(const char *name = kInstance)
    {
        proto::CardRequest r{};
        proto::putText(r.deviceName, name);
        return r;
    }
    proto::IpSettings ip()
    {
        proto::MacRequest m{};
        std::memcpy(m.mac, kMac, 6);
        std::vector<uint8_t> rest;
        proto::IpSettings s{};
        EXPECT_EQ(call(proto::Command::IpDetail, m, &rest), proto::Status::Ok);
        // A refused or short reply is not copied, so the caller gets zeroed settings.
        if (rest.size() == sizeof s)
            std::memcpy(&s, rest.data(), sizeof s);
        return s;
    }
    std::vector<proto::CardInfo> cards()
    {
        proto::Status s;
        std::vector<uint8_t> rest;
        EXPECT_TRUE(proto::transact(fd, proto::Command::CardList, nullptr, 0, &s, &rest));
        uint32_t n = 0;
        std::memcpy(&n, rest.data(), 4);
        std::vector<proto::CardInfo> out(n);
        // The reply is a four-byte count with the records packed behind it: one card makes 4 +
        // sizeof(CardInfo) bytes, no card just the 4.
        EXPECT_EQ(rest.size(), 4 + n * sizeof(proto::CardInfo));
        if (n)
            std::memcpy(out.data(), rest.data() + 4, n * sizeof(proto::CardInfo));
        return out;
    }
};

TEST_F(NicWireTest, CardListFollowsTheCard)
{
    auto list = cards();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(proto::getText(list[0].deviceName), kInstance);
    EXPECT_EQ(proto::getText(list[0].description), "Dual-Band Wireless Adapter");
    EXPECT_EQ(0, std::memcmp(list[0].mac, kMac, 6));
    EXPECT_EQ(list[0].enabled, 1);
    // A disabled card stays in the list with enabled at 0; only removal takes it out.
    ASSERT_TRUE(driver.ctl({"disable"}));
    list = cards();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].enabled, 0);
    ASSERT_TRUE(driver.ctl({"enable"}));
    ASSERT_TRUE(driver.ctl({"remove"}));
    EXPECT_TRUE(cards().empty());
}

TEST_F(NicWireTest, DhcpLeaseComesFromTheJoinedNetwork)
{
    // The default settings join the strongest open network there is.
    ASSERT_TRUE(waitUntil([&] { return proto::getText(ip().dhcpServer) != ""; }));
    const proto::IpSettings s = ip();
    EXPECT_EQ(s.dhcpEnabled, 1u);
    EXPECT_EQ(proto::getText(s.ipAddress), "192.168.10.103");
    EXPECT_EQ(proto::getText(s.netMask), "255.255.255.0");
    EXPECT_EQ(proto::getText(s.gateway), "192.168.10.1");
    EXPECT_EQ(proto::getText(s.dhcpServer), "192.168.10.1");
    EXPECT_EQ(proto::getText(s.dnsServers), "192.168.10.1");
    EXPECT_EQ(0, std::memcmp(s.mac, kMac, 6));

    // Losing its network makes the card join another and take a lease there. The poll below
    // compares the address itself, so a reading that still shows the old lease does not end the
    // wait.
    ASSERT_TRUE(driver.ctl({"network", "remove", "Harbor-G"}));
    // The next strongest open network with a name ("Atrium-A128" needs a key).
    ASSERT_TRUE(waitUntil([&] { return proto::getText(ip().ipAddress) == "192.168.50.103"; }))
        << proto::getText(ip().ipAddress);
    proto::MacRequest other{};
    EXPECT_EQ(call(proto::Command::IpDetail, other), proto::Status::NoSuchCard);
}

TEST_F(NicWireTest, StaticSettingsAndTheDhcpSwitch)
{
    // The zeroed request leaves dhcpEnabled at 0, so these settings also switch DHCP off and no
    // DHCP server is reported.
    proto::SetIpRequest req{};
    proto::putText(req.deviceName, kInstance);
    proto::putText(req.settings.ipAddress, "10.9.8.7");
    proto::putText(req.settings.netMask, "255.255.0.0");
    proto::putText(req.settings.gateway, "10.9.0.1");
    proto::putText(req.settings.dnsServers, "10.9.0.2,10.9.0.3");
    ASSERT_EQ(call(proto::Command::SetIpInfo, req), proto::Status::Ok);
    proto::IpSettings s = ip();
    EXPECT_EQ(s.dhcpEnabled, 0u);
    EXPECT_EQ(proto::getText(s.ipAddress), "10.9.8.7");
    EXPECT_EQ(proto::getText(s.netMask), "255.255.0.0");
    EXPECT_EQ(proto::getText(s.gateway), "10.9.0.1");
    EXPECT_EQ(proto::getText(s.dhcpServer), "");
    EXPECT_EQ(proto::getText(s.dnsServers), "10.9.0.2,10.9.0.3");

    std::vector<uint8_t> rest;
    ASSERT_EQ(call(proto::Command::DhcpStatus, card(), &rest), proto::Status::Ok);
    // The status is a four-byte number, low byte first: all zero for off, and 1, 0, 0, 0 once DHCP
    // is on.
    EXPECT_EQ(rest, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(call(proto::Command::DhcpStatus, card("{nothing}")), proto::Status::NoSuchCard);

    EXPECT_EQ(call(proto::Command::EnableDhcp, card()), proto::Status::Ok);
    // Repeating the command has a status of its own, so a caller has to expect it besides Ok.
    EXPECT_EQ(call(proto::Command::EnableDhcp, card()), proto::Status::DhcpAlreadyOn);
    ASSERT_EQ(call(proto::Command::DhcpStatus, card(), &rest), proto::Status::Ok);
    EXPECT_EQ(rest, (std::vector<uint8_t>{1, 0, 0, 0}));

    proto::StaticRequest st{};
    proto::putText(st.deviceName, kInstance);
    proto::putText(st.ipAddress, "172.16.0.9");
    proto::putText(st.netMask, "255.255.255.0");
    EXPECT_EQ(call(proto::Command::EnableStatic, st), proto::Status::Ok);
    proto::DnsRequest dns{};
    proto::putText(dns.dnsServers, "172.16.0.53");
    EXPECT_EQ(call(proto::Command::SetDns, dns), proto::Status::Ok);
    s = ip();
    EXPECT_EQ(proto::getText(s.ipAddress), "172.16.0.9");
    EXPECT_EQ(proto::getText(s.gateway), "");
    EXPECT_EQ(proto::getText(s.dnsServers), "172.16.0.53");

    // The device name and mask are still the accepted ones, so only 999, above the 255 an octet
    // can hold, explains the refusal.
    proto::putText(st.ipAddress, "172.16.0.999");
    EXPECT_EQ(call(proto::Command::EnableStatic, st), proto::Status::InvalidData) << "nothing unparsable is kept";
    EXPECT_EQ(proto::getText(ip().ipAddress), "172.16.0.9");
}

TEST_F(NicWireTest, RestartIsARemovalAndAnArrival)
{
    // Connected before the restart so that no event is missed. The refused request for an unknown
    // card must push nothing, or its events would come first in the list.
    Subscriber sub;
    ASSERT_TRUE(sub.ok());
    EXPECT_EQ(call(proto::Command::RestartCard, card("{nothing}")), proto::Status::NoSuchCard);
    EXPECT_EQ(call(proto::Command::RestartCard, card()), proto::Status::Ok);
    EXPECT_EQ(sub.next(4), (std::vector<std::string>{"device 0x8004", "device 0x7", "device 0x8000", "device 0x7"}));
}

} // namespace
} // namespace drvtest
