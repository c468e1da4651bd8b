// A WPA2 profile made with the wizard, on a device NetworkManager runs: the security page's
// pass phrase typed, the profile stored, then activated from the profile list.
#include <QTreeView>

#include "mock_network_manager.h"
#include "person.h"
#include "rules/wizard_rules.h"
#include "wizard_fixture.h"

namespace {

using namespace monitor;

constexpr const char *kPassPhrase = "correct horse battery";

class NmWizardTest : public wizard_test::WizardTest {
protected:
    std::unique_ptr<nmtest::MockNetworkManager> mock;

    // The person's own connection on the open network, a WPA2 network that takes one pass phrase.
    void startCard() override
    {
        mock = std::make_unique<nmtest::MockNetworkManager>(
            std::vector<nmtest::AccessPointSpec>{{"Harbor-Open", "00:1B:2C:00:00:01", 2, 2437, 54000, 80, "none"},
                                                 {"Home-WPA2", "00:1B:2C:00:00:03", 2, 5180, 300000, 90, "wpa"}},
            nmtest::Surroundings{"Harbor-Open"});
        ASSERT_TRUE(mock->running()) << mock->why();
        ASSERT_TRUE(mock->checkPassPhrase("Home-WPA2", kPassPhrase));
        startDriver(drvtest::Options{}, nmtest::kBackendArgs);
    }
    void TearDown() override
    {
        WizardTest::TearDown();
        mock.reset();
    }
    int profileRow(const QString &name) const
    {
        return int(ui_test::ShownColumn(form->c.Profile_LstV_Profile1).indexOf(name));
    }
};

TEST_F(NmWizardTest, AWpa2ProfileFromTheWizardJoinsWithWpaPsk)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Home", wizard_test::BothBands);
    next();
    next();
    fillModePage("Home-WPA2", false);
    next();
    ASSERT_EQ(page(), kPageWep);
    WepPage &security = wizard().wep;
    choose(security.WEPSet_Security, 2);
    ASSERT_EQ(security.WEPSet_Security->currentText(), "WPA2-Personal");
    ASSERT_TRUE(ui_test::Retype(security.WpaSet_PassPhrase, kPassPhrase));
    next();
    ASSERT_EQ(page(), kPageSummary);
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), kPageActivate);
    click(form->c.Img_ActnewLater);
    ASSERT_EQ(page(), kProfilesPage);
    ASSERT_EQ(mock->activeConnectionId(), "Own") << "nothing joined before the activation";

    const int row = profileRow("Home");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ui_test::DoubleClickRow(form->c.Profile_LstV_Profile1, row));
    ASSERT_TRUE(WaitFor([&] { return mock->activeConnectionId() == nmtest::kConnectionId; }))
        << mock->activeConnectionId() << "\n"
        << driver->log();
    WLAN_Info status{};
    EXPECT_TRUE(WaitFor([&] {
        return form->adapter.readStatus(status) && status.StationState == WLAN_STATION_STATE_READY &&
               std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length) == "Home-WPA2";
    })) << driver->log();
    const auto saved = mock->cardConnections();
    ASSERT_EQ(saved.size(), 1u);
    const std::string *keyManagement =
        wlandrv::nm::find<std::string>(saved.front(), "802-11-wireless-security", "key-mgmt");
    const std::string *psk = wlandrv::nm::find<std::string>(saved.front(), "802-11-wireless-security", "psk");
    ASSERT_TRUE(keyManagement && psk);
    EXPECT_EQ(*keyManagement, "wpa-psk");
    EXPECT_EQ(*psk, kPassPhrase);
    EXPECT_EQ(driver->log().find("horse"), std::string::npos) << "the pass phrase is never logged";
}

} // namespace
