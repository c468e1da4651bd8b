// The monitor's two callers at once: its UI thread reads status and surveys through the
// adapter library while its TCP/IP worker reads the card's addresses through the NIC
// library. Both libraries share the emulated system, the store and the daemon.
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "kelvanic.h"
#include "private_driver.h"
#include "taminab.h"

namespace drvtest {
namespace {

constexpr int kRounds = 30;
constexpr size_t kNicEntrySize = 528, kMaxNics = 8, kSurveyCapacity = 101;
const uint8_t kCardMac[6] = {0x00, 0x0C, 0x41, 0x5A, 0x10, 0x01};

// Rounds in which the NIC library found the card and its addresses.
int nicRounds()
{
    if (!NIC_OpenDeviceMgr())
        return 0;
    int done = 0;
    for (int i = 0; i < kRounds; ++i) {
        std::array<uint8_t, kNicEntrySize * kMaxNics> entries{};
        int32_t count = 0;
        WLAN_Ip_Address_Info ip{};
        if (NIC_GetActiveNICs(entries.data(), kMaxNics, &count) && count == 1 &&
            NIC_GetNicIPAddressDetail(kCardMac, &ip))
            ++done;
    }
    NIC_CloseDeviceMgr();
    return done;
}

TEST(LibraryThreads, AdapterLibraryAndNicLibraryCalledAtOnce)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    WLAN_Device device{};
    ASSERT_TRUE(WLAN_Open_Adapter(&device));

    int nicDone = 0;
    std::thread worker([&nicDone] { nicDone = nicRounds(); });
    int adapterDone = 0;
    for (int i = 0; i < kRounds; ++i) {
        WLAN_Info status{};
        static WLAN_Survey_Entry entries[kSurveyCapacity];
        int32_t count = 0;
        WLAN_Profile profile{};
        if (WLAN_Get_Info(&status) && WLAN_Get_Site_Survey(entries, &count, 0) && count > 0 &&
            WLAN_Read_Setting_From_DriverRegistry(&profile))
            ++adapterDone;
    }
    worker.join();
    WLAN_Close_Adapter();
    EXPECT_EQ(adapterDone, kRounds);
    EXPECT_EQ(nicDone, kRounds);
}

} // namespace
} // namespace drvtest
