// Many clients of one wlandrv at once, each thread on a connection of its own, with an
// event subscriber connected too: every request is answered, and to the client that
// asked (the two kinds of question have answers of different sizes).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ndis_helpers.h"
#include "private_driver.h"

namespace drvtest {
namespace {

constexpr uint32_t OID_802_3_CURRENT_ADDRESS = 0x01010102, OID_VENDOR_STATUS = 0xFF100004;
constexpr size_t kMacSize = 6, kVendorStatusSize = 272;
const std::vector<uint8_t> kCardMac = {0x00, 0x0C, 0x41, 0x5A, 0x10, 0x01};

// What went wrong on one client thread; empty when every answer was right.
std::string askRepeatedly(bool askForMac, int requests)
{
    const int32_t handle = W32N_OpenAdapterA("\\Device\\{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}");
    if (handle < 0)
        return "the card does not open";
    std::string problem;
    for (int i = 0; i < requests && problem.empty(); ++i) {
        const Reply r = askForMac ? query(handle, OID_802_3_CURRENT_ADDRESS, kMacSize)
                                  : query(handle, OID_VENDOR_STATUS, kVendorStatusSize);
        if (r.rc != 0)
            problem = "request " + std::to_string(i) + " failed with " + std::to_string(r.rc);
        else if (r.written != (askForMac ? kMacSize : kVendorStatusSize))
            problem = "request " + std::to_string(i) + " got " + std::to_string(r.written) + " bytes";
        else if (askForMac && r.data != kCardMac)
            problem = "request " + std::to_string(i) + " got another MAC address";
    }
    W32N_CloseAdapter(handle);
    return problem;
}

TEST(ManyClients, EveryThreadGetsItsOwnAnswers)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    Subscriber subscriber;
    ASSERT_TRUE(subscriber.ok());

    constexpr int kThreads = 8, kRequests = 40;
    std::vector<std::string> problems(kThreads);
    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t)
        clients.emplace_back([&problems, t] { problems[t] = askRepeatedly(t % 2 == 0, kRequests); });
    for (std::thread &client : clients)
        client.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(problems[t], "") << "client " << t;

    // The daemon still serves, and the subscriber still hears the card.
    ASSERT_TRUE(driver.ctl({"restart"}));
    EXPECT_EQ(subscriber.next(1), std::vector<std::string>{"device 0x8004"});
}

} // namespace
} // namespace drvtest
