/*
 * Runs ApplyTcpIp against a table of fake card functions and checks which calls it makes, in what
 * order and with what texts. The fakes write to one shared log and take their results from the
 * same object, so it has to be reset before each pass whose log is compared on its own. A final
 * test leaves the card out and checks that HeldTcpIp hands over whole records while another thread
 * stores new ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tcpip/apply_tcpip.h"

using namespace monitor;

namespace {

// The NIC table's entries are plain function pointers, so the fake records into
// file-wide state that each test resets.
struct FakeNic {
    std::vector<std::string> calls;
    // Does not reach NIC_EnableDHCP9x, which has its own result, or NIC_PropertyChange, which
    // reports 1 regardless.
    uint8_t result = 1;     // every operation's result
    uint8_t dhcpResult = 1; // NIC_EnableDHCP9x's
    int32_t errorCode = 0;
    // Holds the entry of the latest recorded call only. The DNS call has none and sets it to null;
    // the restart after it sets it again.
    const void *lastEntry = nullptr;
};
FakeNic fake;

uint8_t Record(const std::string &call, const void *entry, uint8_t result)
{
    fake.calls.push_back(call);
    fake.lastEntry = entry;
    return result;
}

NicEntryPoints RecordingTable()
{
    NicEntryPoints nic;
    // No lambda here may capture anything, or it would no longer convert to a plain function
    // pointer.
    nic.NIC_SetIpInfo = [](const void *entry, const void *record) {
        const auto *ip = static_cast<const WLAN_Ip_Address_Info *>(record);
        return Record("SetIpInfo " + std::string(ip->cIpAddress) + " dhcp=" + std::to_string(ip->blDhcpEnabled), entry,
                      fake.result);
    };
    nic.NIC_EnableDHCP9x = [](const void *entry) { return Record("EnableDHCP9x", entry, fake.dhcpResult); };
    nic.NIC_GetNicErrorCode = [] {
        // Logged directly instead of through Record, so asking for the error code leaves lastEntry
        // alone.
        fake.calls.push_back("GetNicErrorCode");
        return fake.errorCode;
    };
    nic.NIC_EnableStaticIP9x = [](const void *entry, const char *ip, const char *mask, const char *gateway) {
        return Record(std::string("EnableStaticIP9x ") + ip + " " + mask + " " + gateway, entry, fake.result);
    };
    nic.NIC_EnableDnsServer9x = [](const char *dns, int32_t *length, int32_t flag) {
        // Logs the text in quotes, so an empty list stays visible, then the length behind the
        // pointer and the flag.
        return Record("EnableDnsServer9x '" + std::string(dns) + "' " + std::to_string(*length) + " " +
                          std::to_string(flag),
                      nullptr, fake.result);
    };
    nic.NIC_PropertyChange = [](const void *entry) { return Record("PropertyChange", entry, 1); };
    return nic;
}

HeldTcpIp::Copy Filled(bool dhcp)
{
    HeldTcpIp::Copy held;
    // Without this flag ApplyTcpIp sets no address and only restarts the card, as
    // UnfilledRecordOnlyRestartsTheCard shows.
    held.filled = true;
    held.record.blDhcpEnabled = dhcp ? 1 : 0;
    std::strcpy(held.record.cIpAddress, "10.1.2.3");
    std::strcpy(held.record.cNetMask, "255.0.0.0");
    std::strcpy(held.record.cGateway, "10.0.0.1");
    std::strcpy(held.record.cDnsServer, "10.0.0.53,10.0.0.54");
    return held;
}

class ApplyTcpIpTest : public ::testing::Test {
protected:
    void SetUp() override { fake = FakeNic{}; }

    // Runs a pass; the not-connected display is logged where it happens.
    bool Pass(int winVersion, const HeldTcpIp::Copy &held)
    {
        // The display callback writes to the same log as the card functions, so its place among
        // their calls can be checked.
        return ApplyTcpIp(RecordingTable(), winVersion, &entry, held, [] { fake.calls.push_back("ShowNotConnected"); });
    }

    char entry[528] = "card";
};

} // namespace

TEST_F(ApplyTcpIpTest, CallOrderPerFamily)
{
    // 19 is the length of the list without its terminator: two addresses of 9 characters and a
    // comma.
    const std::string dns = "EnableDnsServer9x '10.0.0.53,10.0.0.54' 19 1";
    struct Case {
        int winVersion;
        bool dhcp;
        std::vector<std::string> calls;
    };
    // Versions 4, 5 and 6 hand over the whole record in one SetIpInfo call. The others take
    // separate steps, DHCP or static address first and then DNS, which is set even with DHCP on.
    const Case cases[] = {
        {6, true, {"SetIpInfo 10.1.2.3 dhcp=1", "ShowNotConnected", "PropertyChange"}},
        {4, false, {"SetIpInfo 10.1.2.3 dhcp=0", "ShowNotConnected", "PropertyChange"}},
        {5, false, {"SetIpInfo 10.1.2.3 dhcp=0", "ShowNotConnected", "PropertyChange"}},
        {2, true, {"EnableDHCP9x", dns, "ShowNotConnected", "PropertyChange"}},
        {1, false, {"EnableStaticIP9x 10.1.2.3 255.0.0.0 10.0.0.1", dns, "ShowNotConnected", "PropertyChange"}},
        {3, false, {"EnableStaticIP9x 10.1.2.3 255.0.0.0 10.0.0.1", dns, "ShowNotConnected", "PropertyChange"}},
        {0, true, {"EnableDHCP9x", dns, "ShowNotConnected", "PropertyChange"}}, // unknown system: 9x path
    };
    for (const auto &c : cases) {
        // SetUp runs once per test, not per case, so without this the calls of earlier cases would
        // pile up.
        fake = FakeNic{};
        EXPECT_TRUE(Pass(c.winVersion, Filled(c.dhcp))) << c.winVersion;
        // Comparing whole lists also catches extra calls and a changed order.
        EXPECT_EQ(fake.calls, c.calls) << c.winVersion;
        EXPECT_EQ(fake.lastEntry, static_cast<const void *>(&entry)) << c.winVersion;
    }
}

TEST_F(ApplyTcpIpTest, DhcpAlreadyOnCountsAsDoneOtherFailuresDoNotRestart)
{
    fake.dhcpResult = 0;
    // The operation still reports failure; only this error code turns it into success, and the
    // pass goes on to the restart.
    fake.errorCode = NIC_DHCP_ALREADY_ENABLED;
    EXPECT_TRUE(Pass(1, Filled(true)));
    EXPECT_EQ(fake.calls.back(), "PropertyChange");

    for (int32_t code : {0, 13, 522, 524}) {
        fake = FakeNic{};
        fake.dhcpResult = 0;
        fake.errorCode = code;
        EXPECT_FALSE(Pass(1, Filled(true))) << code;
        // The log ends with the error query: no DNS, display or restart follows.
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"EnableDHCP9x", "GetNicErrorCode"})) << code;
    }
}

TEST_F(ApplyTcpIpTest, FailedOperationLeavesTheCardUnrestarted)
{
    fake.result = 0;
    EXPECT_FALSE(Pass(6, Filled(false)));
    // No GetNicErrorCode either: unlike the DHCP step, a failure here is final without asking for
    // the reason.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"SetIpInfo 10.1.2.3 dhcp=0"});

    fake = FakeNic{};
    fake.result = 0;
    EXPECT_FALSE(Pass(2, Filled(false)));
    EXPECT_EQ(fake.calls, std::vector<std::string>{"EnableStaticIP9x 10.1.2.3 255.0.0.0 10.0.0.1"});
}

TEST_F(ApplyTcpIpTest, EmptyDnsListIsStillSetOn9x)
{
    HeldTcpIp::Copy held = Filled(true);
    held.record.cDnsServer[0] = '\0';
    EXPECT_TRUE(Pass(2, held));
    // The call must still be made, with length 0, since skipping it would leave the card's earlier
    // servers in place.
    EXPECT_EQ(fake.calls[1], "EnableDnsServer9x '' 0 1");
}

TEST_F(ApplyTcpIpTest, UnterminatedTextsAreCutToTheirFields)
{
    HeldTcpIp::Copy held = Filled(false);
    // Fills the field to its last byte, leaving no terminator; the text must stop at 16 characters
    // and not run on into the next field.
    std::memset(held.record.cIpAddress, '1', sizeof held.record.cIpAddress);
    std::memset(held.record.cDnsServer, '9', sizeof held.record.cDnsServer);
    // Version 2 avoids the SetIpInfo fake, which reads the address as terminated text.
    EXPECT_TRUE(Pass(2, held));
    EXPECT_EQ(fake.calls[0], "EnableStaticIP9x " + std::string(16, '1') + " 255.0.0.0 10.0.0.1");
    EXPECT_EQ(fake.calls[1], "EnableDnsServer9x '" + std::string(WLAN_TEXT_LEN, '9') + "' 260 1");
}

TEST_F(ApplyTcpIpTest, UnfilledRecordOnlyRestartsTheCard)
{
    // One version from each path, since both must skip the address steps.
    for (int winVersion : {6, 1}) {
        fake = FakeNic{};
        EXPECT_TRUE(Pass(winVersion, HeldTcpIp::Copy{})) << winVersion;
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"ShowNotConnected", "PropertyChange"})) << winVersion;
    }
}

TEST_F(ApplyTcpIpTest, MissingEntryPointIsAFailure)
{
    NicEntryPoints nic = RecordingTable();
    nic.NIC_SetIpInfo = nullptr;
    nic.NIC_EnableDnsServer9x = nullptr;
    // The empty callback is not reached, as both passes fail before the display step.
    EXPECT_FALSE(ApplyTcpIp(nic, 6, &entry, Filled(true), {}));
    EXPECT_FALSE(ApplyTcpIp(nic, 1, &entry, Filled(true), {}));
    // The log covers both passes: version 6 fails before any call, and version 1 gets through DHCP
    // and then fails at the missing DNS function.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"EnableDHCP9x"});
}

TEST(HeldTcpIpTest, StartsUnfilledAndCopiesWholeRecords)
{
    HeldTcpIp held;
    EXPECT_FALSE(held.Take().filled);

    // A writer alternates two records while a reader copies; every copy is one of them.
    WLAN_Ip_Address_Info a, b;
    // Each record repeats a single byte, so a copy mixing the two matches neither.
    std::memset(&a, 0x11, sizeof a);
    std::memset(&b, 0x22, sizeof b);
    // Stored before the writer starts, so the reader finds a filled record from its first copy on.
    held.Store(a);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000 && !stop; ++i)
            held.Store(i % 2 ? a : b);
    });
    int torn = 0;
    for (int i = 0; i < 2000; ++i) {
        const HeldTcpIp::Copy copy = held.Take();
        // EXPECT, not ASSERT: returning early with the writer still joinable would end the
        // process.
        EXPECT_TRUE(copy.filled);
        if (std::memcmp(&copy.record, &a, sizeof a) != 0 && std::memcmp(&copy.record, &b, sizeof b) != 0)
            ++torn;
    }
    // Ends the writer early if it has not done its 20000 rounds; the join must come before held, a
    // and b go out of scope.
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
}
