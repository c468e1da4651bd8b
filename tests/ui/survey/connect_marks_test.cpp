// The connection marks of a join whose key the network refuses, and the connection
// check that keeps looking until the joined row has its ring.
#include <algorithm>
#include <cstring>

#include "connect_fixture.h"
#include "ndis_helpers.h"
#include "network/survey_marks.h"

namespace survey_test {
namespace {

constexpr uint32_t kOidSsid = 0x0D010102;
constexpr uint32_t kOidVendorStatus = 0xFF100004;
constexpr uint32_t kOidDriverState = 0xFFF0000B;
constexpr const char *kWrongKey = "1A2B3C4D00";
constexpr const char *kRightKey = "1A2B3C4D5E";
constexpr int kWepAccessPoint = 3; // plain picture of an access point that requires WEP

class ConnectMarksTest : public ConnectTest {
protected:
    // The card's own account of its link, asked on a handle of the test's own (the
    // adapter library serves one caller at a time): the station state, and the network
    // its status block and name answer give.
    WLAN_Info cardStatus()
    {
        WLAN_Info status{};
        const auto &device = form->adapter.device.cDeviceName;
        const std::string openName = "\\Device\\" + std::string(device, strnlen(device, sizeof device));
        const int32_t handle = W32N_OpenAdapterA(openName.c_str());
        EXPECT_GE(handle, 0) << openName;
        const drvtest::Reply state = drvtest::query(handle, kOidDriverState, 4);
        const drvtest::Reply block = drvtest::query(handle, kOidVendorStatus, 272);
        const drvtest::Reply ssid = drvtest::query(handle, kOidSsid, 36);
        W32N_CloseAdapter(handle);
        EXPECT_EQ(state.rc | block.rc | ssid.rc, 0u);
        status.StationState = static_cast<uint8_t>(state.u32());
        std::memcpy(status.BSSID, block.data.data() + 148, sizeof status.BSSID);
        uint32_t adhoc = 0;
        std::memcpy(&adhoc, block.data.data() + 192, sizeof adhoc);
        status.OperatingModeID = adhoc == 0 ? WLAN_MODE_INFRASTRUCTURE : WLAN_MODE_ADHOC;
        status.SSID_length = static_cast<uint8_t>(std::min<uint32_t>(ssid.u32(), sizeof status.SSID));
        std::memcpy(status.SSID, ssid.data.data() + 4, status.SSID_length);
        return status;
    }

    // One connection check as the monitor runs it, with the card's status.
    void markWithCardStatus()
    {
        form->adapter.status = cardStatus();
        form->survey.UpdateConnectMarks();
    }

    // The card told to join Lab-WEP64 with a key it refuses.
    void joinWithWrongKey()
    {
        joinWithKey("Lab-WEP64", kWrongKey);
        ASSERT_TRUE(WaitFor([&] { return driverStatus().find("authenticating to \"Lab-WEP64\"") != std::string::npos; }))
            << driverStatus();
    }

    int picture(const std::string &name) const { return form->survey.PictureAt(rowOf(name)); }
};

TEST_F(ConnectMarksTest, RefusedKeyCrossesTheRowAndTheRightKeyRingsIt)
{
    joinWithWrongKey();
    const WLAN_Info status = cardStatus();
    EXPECT_EQ(status.StationState, WLAN_STATION_STATE_AUTHENTICATING);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length), "Lab-WEP64");
    ASSERT_EQ(picture("Lab-WEP64"), kWepAccessPoint);
    ASSERT_TRUE(form->state.connectCheckArmed) << "armed by the connect";

    // The counter is shared by every check: the one before the limit leaves the row plain.
    form->survey.markWaitCount = monitor::MARK_WAIT_LIMIT - 2;
    markWithCardStatus();
    EXPECT_EQ(picture("Lab-WEP64"), kWepAccessPoint);
    EXPECT_EQ(form->survey.markWaitCount, monitor::MARK_WAIT_LIMIT - 1);
    markWithCardStatus();
    EXPECT_EQ(picture("Lab-WEP64"), kWepAccessPoint + 1) << "the cross";
    EXPECT_FALSE(form->state.connectCheckArmed);
    EXPECT_EQ(form->survey.markWaitCount, 0);
    for (const std::string &name : captions()) {
        if (name != "Lab-WEP64") {
            EXPECT_EQ(monitor::MarkOf(picture(name)), monitor::MarkState::Plain) << name;
        }
    }

    // A new connect keeps the cross until the link is ready.
    joinWithKey("Lab-WEP64", kRightKey);
    EXPECT_EQ(picture("Lab-WEP64"), kWepAccessPoint + 1);
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    EXPECT_TRUE(ringOn("Lab-WEP64"));
    EXPECT_EQ(picture("Lab-WEP64"), kWepAccessPoint + 2);
}

TEST_F(ConnectMarksTest, CheckRestartsEverySecondUntilTheRowHasItsRing)
{
    joinWithWrongKey();
    const auto workersIdle = [&] { return form->ShowGifThread->isSuspended() && form->SetTCPIPThread->isSuspended(); };

    // Another page: the check waits, its timer keeps running as it was.
    ASSERT_NE(form->state.currentPage, monitor::kSurveyPage);
    form->ConnectCheckTimer.start(300);
    form->connector.ConnectCheckTimerTimer();
    EXPECT_TRUE(form->ConnectCheckTimer.isActive());
    EXPECT_EQ(form->ConnectCheckTimer.interval(), 300);

    // The Site Survey page with no ready link: the check looks again in a second.
    showSurveyPage();
    ASSERT_TRUE(WaitFor(workersIdle));
    form->ConnectCheckTimer.start(300);
    form->UpdateTimer.stop();
    form->connector.ConnectCheckTimerTimer();
    EXPECT_TRUE(form->ConnectCheckTimer.isActive());
    EXPECT_EQ(form->ConnectCheckTimer.interval(), 1000);
    EXPECT_TRUE(form->UpdateTimer.isActive());

    // Joined, ringed and disarmed: the check is over.
    joinWithKey("Lab-WEP64", kRightKey);
    ASSERT_TRUE(ringOn("Lab-WEP64"));
    ASSERT_TRUE(WaitFor([&] { return !form->state.connectCheckArmed && workersIdle(); }));
    form->ConnectCheckTimer.start(300);
    form->UpdateTimer.stop();
    form->connector.ConnectCheckTimerTimer();
    EXPECT_FALSE(form->ConnectCheckTimer.isActive());
    EXPECT_EQ(form->ConnectCheckTimer.interval(), 0);
    EXPECT_TRUE(form->UpdateTimer.isActive());
    EXPECT_EQ(form->UpdateTimer.interval(), 1000);
}

} // namespace
} // namespace survey_test
