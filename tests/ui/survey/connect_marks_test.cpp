// The connection marks of a join whose key the network refuses, and the connection
// check that keeps looking until the joined row has its ring.
#include <dlfcn.h>

#include <cstring>

#include "connect_fixture.h"
#include "network/survey_marks.h"
#include "taminab.h"

namespace survey_test {
namespace {

constexpr uint32_t kOidSsid = 0x0D010102;
constexpr uint32_t kOidVendorStatus = 0xFF100004;
constexpr const char *kWrongKey = "1A2B3C4D00";
constexpr const char *kRightKey = "1A2B3C4D5E";
constexpr int kWepAccessPoint = 3; // plain picture of an access point that requires WEP

class ConnectMarksTest : public ConnectTest {
protected:
    // The card's own account of its link, read through the adapter library the form
    // loaded: the station state, and the network its status block and name answer give.
    WLAN_Info cardStatus()
    {
        WLAN_Info status{};
        void *library = dlopen(programDir.filePath("libtaminab.so").toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(library, nullptr) << "the form has not loaded the adapter library";
        if (!library)
            return status;
        auto query = reinterpret_cast<decltype(&WLAN_QueryCustomOID)>(dlsym(library, "WLAN_QueryCustomOID"));
        auto driverState = reinterpret_cast<decltype(&WLAN_Get_Driver_State)>(dlsym(library, "WLAN_Get_Driver_State"));
        uint8_t block[272] = {};
        uint8_t ssid[36] = {};
        EXPECT_TRUE(query(kOidVendorStatus, block, sizeof block, nullptr));
        EXPECT_TRUE(query(kOidSsid, ssid, sizeof ssid, nullptr));
        status.StationState = static_cast<uint8_t>(driverState());
        std::memcpy(status.BSSID, block + 148, sizeof status.BSSID);
        uint32_t adhoc = 0;
        std::memcpy(&adhoc, block + 192, sizeof adhoc);
        status.OperatingModeID = adhoc == 0 ? WLAN_MODE_INFRASTRUCTURE : WLAN_MODE_ADHOC;
        status.SSID_length = std::min<uint8_t>(ssid[0], sizeof status.SSID);
        std::memcpy(status.SSID, ssid + 4, status.SSID_length);
        dlclose(library);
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
