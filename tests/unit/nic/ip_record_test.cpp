// The caller's TCP/IP record against the daemon's settings, without a daemon.
#include <gtest/gtest.h>

#include <cstring>

#include "ip_record.h"

namespace {

namespace proto = wlandrv::proto;

TEST(IpRecord, DnsListsLeaveOutServersNotGiven)
{
    struct Case {
        const char *text;
        const char *list;
    } cases[] = {
        {"", ""},
        {"0.0.0.0,0.0.0.0", ""},
        {"1.2.3.4,5.6.7.8", "1.2.3.4,5.6.7.8"},
        {"1.2.3.4,0.0.0.0", "1.2.3.4"},
        {"0.0.0.0,5.6.7.8", "5.6.7.8"},
        {",5.6.7.8,", "5.6.7.8"},
        {"1.2.3.4", "1.2.3.4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kelvanic::dnsServerList(c.text), c.list) << c.text;
}

TEST(IpRecord, ARecordBecomesTheCardsSettings)
{
    // Zeroed first, so the fields not set here are valid empty texts; a field without a terminator
    // would have the whole record refused.
    WLAN_Ip_Address_Info record{};
    std::strcpy(record.cIpAddress, "192.168.100.200");
    std::strcpy(record.cNetMask, "255.255.255.0");
    std::strcpy(record.cGateway, "192.168.100.1");
    std::strcpy(record.cDnsServer, "9.9.9.9,0.0.0.0");
    record.blDhcpEnabled = 7; // any non-zero value means DHCP
    proto::IpSettings settings;
    ASSERT_TRUE(kelvanic::settingsFromRecord(record, &settings));
    // The 7 is turned into 1, so the daemon sees a plain yes or no.
    EXPECT_EQ(settings.dhcpEnabled, 1u);
    EXPECT_STREQ(settings.ipAddress, "192.168.100.200");
    EXPECT_STREQ(settings.netMask, "255.255.255.0");
    EXPECT_STREQ(settings.gateway, "192.168.100.1");
    // The record's DNS text passes through the same filtering as above, which drops the second
    // server.
    EXPECT_STREQ(settings.dnsServers, "9.9.9.9");
}

TEST(IpRecord, AFieldWithoutItsZeroIsRefusedNotCut)
{
    struct Case {
        const char *field;
        size_t offset;
        size_t size;
    } cases[] = {
        {"cIpAddress", offsetof(WLAN_Ip_Address_Info, cIpAddress), 16},
        {"cNetMask", offsetof(WLAN_Ip_Address_Info, cNetMask), 16},
        {"cGateway", offsetof(WLAN_Ip_Address_Info, cGateway), 16},
        {"cDhcpServer", offsetof(WLAN_Ip_Address_Info, cDhcpServer), 16},
        {"cDnsServer", offsetof(WLAN_Ip_Address_Info, cDnsServer), WLAN_TEXT_LEN},
    };
    for (const Case &c : cases) {
        WLAN_Ip_Address_Info record{};
        // Fills one field to its last byte and leaves the rest of the record zero, so the refusal
        // can come from that field alone. The 16-byte address fields hold at most 15 characters
        // and their zero.
        std::memset(reinterpret_cast<uint8_t *>(&record) + c.offset, '7', c.size);
        proto::IpSettings settings;
        EXPECT_FALSE(kelvanic::settingsFromRecord(record, &settings)) << c.field;
    }
}

TEST(IpRecord, FillingWritesTheNamedFieldsOnlyAndTerminatesThem)
{
    proto::IpSettings settings{};
    std::memset(settings.ipAddress, '1', sizeof settings.ipAddress); // a daemon text without its zero
    proto::putText(settings.netMask, "255.255.0.0");
    proto::putText(settings.dnsServers, "10.0.0.1");
    settings.dhcpEnabled = 1;
    const uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(settings.mac, mac, sizeof mac);

    WLAN_Ip_Address_Info record;
    // A known pattern in every byte shows afterwards which ones were left alone.
    std::memset(&record, 0x5A, sizeof record);
    kelvanic::fillRecord(settings, &record);
    // The source has 16 characters and no zero, so 15 are kept and the last byte becomes the
    // terminator.
    EXPECT_EQ(std::string(record.cIpAddress), std::string(15, '1'));
    EXPECT_STREQ(record.cNetMask, "255.255.0.0");
    // The gateway was empty in the settings. The field must be written all the same, or the caller
    // would read the old bytes as an address.
    EXPECT_STREQ(record.cGateway, "");
    EXPECT_EQ(record.blDhcpEnabled, 1);
    EXPECT_EQ(std::memcmp(record.LocalMAC, mac, sizeof mac), 0);
    EXPECT_STREQ(record.cDnsServer, "10.0.0.1");
    // The reserved bytes still hold the pattern, so the record cannot be cleared as a whole before
    // it is filled.
    for (uint8_t byte : record.Reserved1)
        ASSERT_EQ(byte, 0x5A);
    EXPECT_EQ(record.Reserved2, 0x5A);
}

} // namespace
