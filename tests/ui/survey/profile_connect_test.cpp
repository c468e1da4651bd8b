// Connecting with a stored profile against wlandrv.
#include <QTimer>
#include <QTreeView>

#include <cstring>

#include "person.h"
#include "rules/profile_list_text.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

// Clears the whole field and copies at most its size less one, so the last byte stays 0 and a
// longer text is cut. The array reference lets sizeof see the field's real size.
void SetText(char (&field)[WLAN_TEXT_LEN], const char *text)
{
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, sizeof field - 1);
}

class ProfileConnectTest : public SurveyTest {
protected:
    // Stores an open infrastructure profile for the network, as another program does;
    // the Profiles page lists it when it is opened.
    void storeProfile(const char *profileName, const char *network)
    {
        WLAN_Profile_Ex profile{};
        SetText(profile.Profile.cProfileName, profileName);
        WLAN_Info &config = profile.Profile.Config;
        config.SSID_length = static_cast<uint8_t>(std::strlen(network));
        std::memcpy(config.SSID, network, config.SSID_length);
        config.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
        config.NetBand = WLAN_BANDS_ALL;
        config.FragThreshold = 2346;
        config.RTSThreshold = 2347;
        profile.SetIP = 1;
        profile.Ip.blDhcpEnabled = 1;
        ASSERT_TRUE(form->adapter.writeProfile(profile));
        const std::string list = monitor::ProfileListTextToStore({profileName});
        ASSERT_TRUE(form->adapter.writeProfileList(list));
    }

    WLAN_Profile driverSettings()
    {
        WLAN_Profile settings{};
        form->adapter.readDriverSettings(settings);
        return settings;
    }
};

TEST_F(ProfileConnectTest, ProfileConnectRestartsTheCardOnTheProfilesNetwork)
{
    start();
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
    storeProfile("Office", "Annex-A");
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    QTreeView *list = form->c.Profile_LstV_Profile1;
    ASSERT_EQ(ui_test::ShownColumn(list), QStringList{"Office"});
    ASSERT_TRUE(ui_test::ClickRow(list, 0));
    ASSERT_TRUE(ui_test::Click(form->c.Profile_ConnectBtn));
    EXPECT_EQ(form->state.currentPage, monitor::kLinkPage);
    const WLAN_Profile written = driverSettings();
    EXPECT_STREQ(written.cProfileSelectedName, "Office");
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Annex-A"); })) << driverStatus();
    EXPECT_TRUE(WaitFor([&] { return form->workers.tcpip->isSuspended() && !form->state.tcpipPending; }));
    EXPECT_TRUE(WaitFor([&] { return form->adapter.status.StationState == WLAN_STATION_STATE_READY; }));
}

TEST_F(ProfileConnectTest, AProfileActivatedDuringTheScanJoinsOnceTheSurveyIsOver)
{
    start();
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
    storeProfile("Office", "Annex-A");
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles)); // the person has seen the profile
    ASSERT_EQ(ui_test::ShownColumn(form->c.Profile_LstV_Profile1), QStringList{"Office"});
    openSurvey();
    // While the survey waits for its scan (events flow), the person goes to Profiles and
    // activates one.
    bool activated = false;
    QTimer duringScan;
    QObject::connect(&duringScan, &QTimer::timeout, [&] {
        if (activated || !form->adapter.waitingForSurvey())
            return;
        activated = true;
        EXPECT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
        EXPECT_TRUE(ui_test::ClickRow(form->c.Profile_LstV_Profile1, 0));
        EXPECT_TRUE(ui_test::Click(form->c.Profile_ConnectBtn));
        EXPECT_TRUE(form->adapter.waitingForSurvey()) << "the clicks came during the scan wait";
    });
    duringScan.start(10);
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
    duringScan.stop();
    ASSERT_TRUE(activated);
    ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning(); }));
    EXPECT_STREQ(driverSettings().cProfileSelectedName, "Office");
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Annex-A"); })) << driverStatus();
    EXPECT_TRUE(WaitFor([&] { return form->workers.tcpip->isSuspended() && !form->state.tcpipPending; }));
    EXPECT_TRUE(WaitFor([&] { return form->adapter.status.StationState == WLAN_STATION_STATE_READY; }));
    EXPECT_STRNE(form->adapter.device.cDeviceName, "") << "the adapter was opened again after the card restart";
}

TEST_F(ProfileConnectTest, SurveyConnectNamesTheNetworkAndNoProfile)
{
    start();
    openSurvey();
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
    // A join from the survey writes the network's name but leaves the profile's name empty, unlike
    // the connect above.
    doubleClickRow("Annex-A");
    const WLAN_Profile written = driverSettings();
    EXPECT_STREQ(written.cProfileSelectedName, "");
    EXPECT_STREQ(written.cNetworkSelectedName, "Annex-A");
}

} // namespace
} // namespace survey_test
