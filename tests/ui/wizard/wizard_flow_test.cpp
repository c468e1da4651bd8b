// The wizard as a user runs it: the pages in order, Back, the store step, Edit, leaving
// through another tab, the exit question and the activation choice.
#include <QApplication>
#include <QLabel>
#include <QTreeView>

#include <cstring>

#include "person.h"
#include "rules/wizard_rules.h"
#include "rules/security_kinds.h"
#include "wizard_fixture.h"

namespace wizard_test {
namespace {

using namespace monitor;

TEST_F(WizardTest, NewInfrastructureDhcpProfileIsStoredAndSelected)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    EXPECT_EQ(form->state.editMode, 1);
    fillNamePage("Office", BothBands);
    EXPECT_TRUE(wizard().ProfileSet_ProfileName->isEnabled());
    next();
    ASSERT_EQ(page(), kPageTcpIp);
    EXPECT_TRUE(wizard().tcpip.Rdb_DHCP->isChecked());
    next();
    fillModePage("office-net", false);
    next();
    ASSERT_EQ(page(), kPageWep);
    next();
    ASSERT_EQ(page(), kPageSummary);
    EXPECT_EQ(label("ConfirmNew_name"), "Profile: Office");
    EXPECT_EQ(label("ConfirmNew_ssid"), "office-net");
    EXPECT_EQ(label("ConfirmNew_wireless"), "802.11a + 54g");
    EXPECT_EQ(label("ConfirmNew_network"), "Infrastructure");
    EXPECT_EQ(label("ConfirmNew_channel"), "Auto");
    EXPECT_EQ(label("ConfirmNew_wep"), "Disabled");
    EXPECT_EQ(label("ConfirmNew_ipaddr"), "DHCP");
    EXPECT_EQ(label("ConfirmNew_subnet"), "");
    EXPECT_EQ(label("ConfirmNew_dns"), "");
    EXPECT_EQ(storedProfileList().find("Office"), std::string::npos) << "nothing is stored before Yes";
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), kPageActivate);
    EXPECT_TRUE(form->c.Img_ActnewNow->isVisible());
    EXPECT_TRUE(form->c.Img_ActnewLater->isVisible());

    const std::string stored = queryStoredProfile("Office");
    EXPECT_NE(stored.find("office-net"), std::string::npos) << stored;
    EXPECT_NE(storedProfileList().find("\"Office\""), std::string::npos) << storedProfileList();
    const WLAN_Profile_Ex profile = readStoredProfile("Office");
    EXPECT_EQ(+profile.Profile.Config.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);
    EXPECT_EQ(+profile.Ip.blDhcpEnabled, 1);
    EXPECT_EQ(selectedProfileRow(), "Office");

    click(form->c.Img_ActnewLater);
    EXPECT_EQ(page(), kProfilesPage);
    EXPECT_EQ(form->state.editMode, 0);
    EXPECT_EQ(selectedProfileRow(), "Office");
    EXPECT_EQ(label("Profile_Lbl_TcpIp"), "TCP/IP: DHCP");
}

TEST_F(WizardTest, NewAdHocStaticProfileTakesTheChannelPageAndStoresTheAddress)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Lab", TwoFourGhz);
    next();
    fillStaticAddress({"192.168.5.7", "255.255.255.0", "192.168.5.1", "192.168.5.2", ""});
    next();
    ASSERT_EQ(page(), kPageMode) << (messages.empty() ? "" : messages.front().text.toStdString());
    fillModePage("lab-adhoc", true);
    next();
    ASSERT_EQ(page(), kPageChannel24);
    ASSERT_EQ(wizard().ProfileSet_Channel->count(), 12);
    EXPECT_EQ(wizard().ProfileSet_Channel->currentIndex(), 0);
    choose(wizard().ProfileSet_Channel, 3);
    next();
    ASSERT_EQ(page(), kPageWep);
    EXPECT_EQ(wizard().wep.WEPSet_WEP->count(), 3) << "2.4 GHz only: no 152-bit level";
    next();
    ASSERT_EQ(page(), kPageSummary);
    EXPECT_EQ(label("ConfirmNew_wireless"), "54g");
    EXPECT_EQ(label("ConfirmNew_network"), "Ad-Hoc");
    EXPECT_EQ(label("ConfirmNew_channel"), "3");
    EXPECT_EQ(label("ConfirmNew_ipaddr"), "192.168.5.7");
    EXPECT_EQ(label("ConfirmNew_subnet"), "255.255.255.0");
    EXPECT_EQ(label("ConfirmNew_gateway"), "192.168.5.1");
    EXPECT_EQ(label("ConfirmNew_dns"), "192.168.5.2");
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), kPageActivate);
    const WLAN_Profile_Ex profile = readStoredProfile("Lab");
    EXPECT_EQ(+profile.Profile.Config.OperatingModeID, WLAN_MODE_ADHOC);
    EXPECT_EQ(+profile.Profile.Config.Channel, 3);
    EXPECT_EQ(+profile.Profile.Config.NetBand, WLAN_BANDS_24GHZ_ONLY);
    EXPECT_EQ(+profile.Ip.blDhcpEnabled, 0);
    EXPECT_STREQ(profile.Ip.cIpAddress, "192.168.5.7");
    EXPECT_STREQ(profile.Ip.cDnsServer, "192.168.5.2,0.0.0.0");
    EXPECT_NE(queryStoredProfile("Lab").find("lab-adhoc"), std::string::npos);
    EXPECT_EQ(selectedProfileRow(), "Lab");
    click(form->c.Img_ActnewLater);
    EXPECT_EQ(label("Profile_Lbl_TcpIp"), "TCP/IP: static 192.168.5.7");
    EXPECT_TRUE(ui_test::Reachable(form->findChild<QLabel *>("Profile_Lbl_TcpIp")));
}

struct BackCase {
    Band band;
    bool adHoc;
    std::vector<int> forward; // pages from 4 on, up to the WEP page
};

TEST_F(WizardTest, NextAndBackFollowThePageTables)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    const BackCase cases[] = {
        {BothBands, false, {kPageMode, kPageWep}},
        {BothBands, true, {kPageMode, kPageWep}},
        {TwoFourGhz, true, {kPageMode, kPageChannel24, kPageWep}},
        {FiveGhz, true, {kPageMode, kPageChannel5, kPageWep}},
    };
    for (const BackCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " ad hoc " << c.adHoc);
        newProfile();
        fillNamePage("Trip", c.band);
        next();
        ASSERT_EQ(page(), kPageTcpIp);
        next();
        fillModePage("trip-net", c.adHoc);
        std::vector<int> seen{page()};
        while (page() != kPageWep && seen.size() < 5) {
            next();
            seen.push_back(page());
        }
        EXPECT_EQ(seen, c.forward);
        next();
        EXPECT_EQ(page(), kPageSummary);
        std::vector<int> backward{page()};
        while (page() != kPageName && backward.size() < 8) {
            back();
            backward.push_back(page());
        }
        std::vector<int> expected{kPageSummary};
        expected.insert(expected.end(), c.forward.rbegin(), c.forward.rend());
        expected.insert(expected.end(), {kPageTcpIp, kPageName});
        EXPECT_EQ(backward, expected);
        click(form->c.Img_Cancel);
        EXPECT_EQ(page(), kProfilesPage);
    }
    EXPECT_EQ(storedProfileList().find("Trip"), std::string::npos) << "Cancel stores nothing";
}

TEST_F(WizardTest, TheCardComingBackKeepsTheProfileBeingMade)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    ASSERT_TRUE(WaitFor([this] { return form->state.firstPollDone.load(); }));
    const std::string defaultBefore = queryStoredProfile("Default");
    newProfile();
    fillNamePage("Trip", FiveGhz);
    next();
    next();
    fillModePage("trip-net", false);
    next();
    next();
    ASSERT_EQ(page(), kPageSummary);
    // The card is taken out and put back: its first poll again, with the wizard open.
    ASSERT_TRUE(driver->ctl({"remove"}));
    ASSERT_TRUE(WaitFor([this] { return !form->state.firstPollDone.load(); }));
    ASSERT_TRUE(driver->ctl({"insert"}));
    // Back once its first poll's follow-up, which refills the list, has run.
    ASSERT_TRUE(WaitFor(
        [this] { return form->state.adapterOpen && form->state.firstPollDone && !form->timers.splash().isActive(); }));
    EXPECT_EQ(page(), kPageSummary);
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), kPageActivate);
    const WLAN_Profile_Ex profile = readStoredProfile("Trip");
    EXPECT_EQ(+profile.Profile.Config.NetBand, WLAN_BANDS_5GHZ_ONLY);
    EXPECT_EQ(selectedProfileRow(), "Trip");
    EXPECT_EQ(queryStoredProfile("Default"), defaultBefore);
}

TEST_F(WizardTest, EmptyNameOrNetworkNameKeepsThePage)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    next();
    EXPECT_EQ(page(), kPageName);
    ASSERT_EQ(messages.size(), 1u) << "Next says why it keeps the page";
    EXPECT_EQ(messages[0].text, kProfileNameMissing);
    EXPECT_EQ(QApplication::focusWidget(), wizard().ProfileSet_ProfileName);
    fillNamePage("Quiet", BothBands);
    next();
    next();
    ASSERT_EQ(page(), kPageMode);
    next();
    EXPECT_EQ(page(), kPageMode);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, kNetworkNameMissing);
}

TEST_F(WizardTest, EditKeepsTheNameAndStoresUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    ASSERT_NO_FATAL_FAILURE(makeProfile("Home", "home-net"));
    const std::string listBefore = storedProfileList();

    ASSERT_EQ(selectedProfileRow(), "Home");
    ASSERT_TRUE(ui_test::Click(form->c.Profile_EditBtn));
    ASSERT_TRUE(WaitFor([&] { return page() == kPageName; })) << "Edit opens the name page after its pause";
    EXPECT_EQ(form->state.editMode, 2);
    EXPECT_FALSE(wizard().ProfileSet_ProfileName->isEnabled());
    EXPECT_EQ(wizard().ProfileSet_ProfileName->text(), "Home");
    next();
    next();
    EXPECT_EQ(wizard().ProfileSet_SSID->text(), "home-net");
    fillModePage("home-net-5", false);
    next();
    next();
    click(form->c.Img_Yes);
    EXPECT_EQ(page(), kPageActivate);
    EXPECT_NE(queryStoredProfile("Home").find("home-net-5"), std::string::npos);
    EXPECT_EQ(storedProfileList(), listBefore) << "an existing name is not added again";
    EXPECT_TRUE(questions.empty()) << "the profile being edited is written over without a question";
    EXPECT_EQ(selectedProfileRow(), "Home");
}

TEST_F(WizardTest, ANewProfileOfAStoredNameIsStoredOnlyWhenThePersonSaysReplace)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    ASSERT_NO_FATAL_FAILURE(makeProfile("Home", "home-net"));
    EXPECT_TRUE(questions.empty()) << "a new name is not asked about";
    const std::string listBefore = storedProfileList();

    newProfile();
    fillNamePage("home", BothBands); // the store's names ignore letter case
    next();
    next();
    fillModePage("intruder", false);
    next();
    next();
    answerYes = false;
    click(form->c.Img_Yes);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "A profile named \"Home\" already exists. Do you want to replace it?");
    EXPECT_EQ(page(), kPageSummary) << "kept: the person may go back and choose another name";
    EXPECT_NE(queryStoredProfile("Home").find("home-net"), std::string::npos);

    answerYes = true;
    click(form->c.Img_Yes);
    EXPECT_EQ(page(), kPageActivate);
    EXPECT_NE(queryStoredProfile("Home").find("intruder"), std::string::npos);
    EXPECT_EQ(storedProfileList(), listBefore) << "one name for the one profile";
}

TEST_F(WizardTest, SaveToProfileAsksBeforeReplacingAStoredProfile)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    WLAN_Info status{};
    ASSERT_TRUE(
        WaitFor([&] { return form->adapter.readStatus(status) && status.StationState == WLAN_STATION_STATE_READY; }));
    WLAN_Profile_Ex kept{};
    std::strcpy(kept.Profile.cProfileName, "Cafe");
    std::memcpy(kept.Profile.Config.SSID, "cafe-net", 8);
    kept.Profile.Config.SSID_length = 8;
    storeProfile(kept);
    typedName = QString("Cafe");
    answerYes = false;
    saveToProfile();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "A profile named \"Cafe\" already exists. Do you want to replace it?");
    EXPECT_NE(queryStoredProfile("Cafe").find("cafe-net"), std::string::npos);
    answerYes = true;
    saveToProfile();
    EXPECT_NE(queryStoredProfile("Cafe").find("Harbor-G"), std::string::npos);
}

TEST_F(WizardTest, DeleteAsksFirstFromTheButtonAndFromTheListsKey)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    for (const char *name : {"Alpha", "Beta"}) {
        WLAN_Profile_Ex profile{};
        std::strcpy(profile.Profile.cProfileName, name);
        storeProfile(profile);
    }
    openProfiles();
    QTreeView *list = form->c.Profile_LstV_Profile1;
    const auto rowOf = [list](const QString &name) { return int(ui_test::ShownColumn(list).indexOf(name)); };
    ASSERT_GE(rowOf("Alpha"), 0);
    ASSERT_TRUE(ui_test::ClickRow(list, rowOf("Alpha")));
    answerYes = false;
    click(form->c.Profile_DelBtn);
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Do you want to delete the profile \"Alpha\"?");
    EXPECT_GE(rowOf("Alpha"), 0);
    EXPECT_NE(storedProfileList().find("\"Alpha\""), std::string::npos);
    answerYes = true;
    click(form->c.Profile_DelBtn);
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    EXPECT_EQ(rowOf("Alpha"), -1);
    EXPECT_EQ(storedProfileList().find("\"Alpha\""), std::string::npos);

    ASSERT_TRUE(ui_test::ClickRow(list, rowOf("Beta")));
    answerYes = false;
    ASSERT_TRUE(ui_test::Type("."));
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2], "Do you want to delete the profile \"Beta\"?");
    EXPECT_GE(rowOf("Beta"), 0);
}

TEST_F(WizardTest, NoAsksBeforeLeavingWithoutStoring)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Maybe", BothBands);
    next();
    next();
    fillModePage("maybe-net", false);
    next();
    next();
    ASSERT_EQ(page(), kPageSummary);
    answerYes = false;
    click(form->c.Img_No);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], kExitWizardQuestion);
    EXPECT_EQ(page(), kPageSummary);
    answerYes = true;
    click(form->c.Img_No);
    EXPECT_EQ(page(), kProfilesPage);
    EXPECT_EQ(form->state.editMode, 0);
    EXPECT_EQ(storedProfileList().find("Maybe"), std::string::npos);
}

TEST_F(WizardTest, AnotherTabAndBackReentersThePageFromTheProfile)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Away", BothBands);
    next();
    next();
    fillModePage("away-net", false);
    next();
    ASSERT_EQ(page(), kPageWep);
    // Chosen on the page but not collected: the profile still says "Disabled".
    choose(wizard().wep.WEPSet_WEP, 1);
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_EQ(page(), kLinkPage);
    EXPECT_FALSE(wizard().wep.WEPSet_WEP->isVisible());
    EXPECT_EQ(form->state.editMode, 1);
    openProfiles();
    ASSERT_EQ(page(), kPageWep);
    EXPECT_TRUE(wizard().wep.WEPSet_WEP->isVisible());
    EXPECT_EQ(wizard().wep.WEPSet_WEP->currentIndex(), 0);
}

TEST_F(WizardTest, TheFiveGigahertzChannelPageKeepsItsButtonsAfterAnotherTab)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Cell5", FiveGhz);
    next();
    next();
    fillModePage("cell-5", true);
    next();
    ASSERT_EQ(page(), kPageChannel5);
    click(form->c.Img_Link);
    openProfiles();
    ASSERT_EQ(page(), kPageChannel5);
    for (QWidget *button : {form->c.Img_Next, form->c.Img_Back, form->c.Img_Cancel})
        EXPECT_TRUE(ui_test::Reachable(button));
    next();
    EXPECT_EQ(page(), kPageWep) << "Next goes on from page 18";
    back();
    ASSERT_EQ(page(), kPageChannel5);
    click(form->c.Img_Cancel);
    EXPECT_EQ(page(), kProfilesPage);
    EXPECT_EQ(form->state.editMode, 0);
    click(form->c.Img_Profiles);
    EXPECT_EQ(page(), kProfilesPage) << "the Profiles tab no longer re-enters page 18";
}

TEST_F(WizardTest, EveryMiddlePageHasCancel)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    for (int pagesOn : {1, 2, 3}) {
        newProfile();
        fillNamePage("Middle", BothBands);
        for (int i = 0; i < pagesOn; ++i) {
            next();
            if (page() == kPageMode)
                fillModePage("middle-net", false);
        }
        const int shown = page();
        ASSERT_TRUE(shown == kPageTcpIp || shown == kPageMode || shown == kPageWep) << shown;
        click(form->c.Img_Cancel);
        EXPECT_EQ(page(), kProfilesPage) << "from page " << shown;
    }
    EXPECT_EQ(storedProfileList().find("Middle"), std::string::npos);
}

TEST_F(WizardTest, ActivateNowConnectsWithTheNewProfile)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Annex", BothBands);
    next();
    next();
    fillModePage("Annex-A", false);
    next();
    next();
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), kPageActivate);
    click(form->c.Img_ActnewNow);
    EXPECT_EQ(form->state.editMode, 0);
    WLAN_Info status{};
    EXPECT_TRUE(WaitFor([&] {
        return form->adapter.readStatus(status) && status.StationState == WLAN_STATION_STATE_READY &&
               std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length) == "Annex-A";
    })) << std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length);
}

TEST_F(WizardTest, SaveToProfileStoresTheCurrentConnection)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    WLAN_Info status{};
    ASSERT_TRUE(
        WaitFor([&] { return form->adapter.readStatus(status) && status.StationState == WLAN_STATION_STATE_READY; }));
    ASSERT_TRUE(WaitFor([&] { return std::string(form->linkPage->ipDetail.cIpAddress) == "192.168.10.103"; }));
    typedName = QString("Bad\"Name");
    saveToProfile();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("Bad\"Name")) << messages[0].text.toStdString();
    const std::string listBefore = storedProfileList();
    EXPECT_EQ(listBefore.find("Bad"), std::string::npos);

    typedName = QString("Harbor at work");
    saveToProfile();
    EXPECT_EQ(messages.size(), 1u);
    const WLAN_Profile_Ex saved = readStoredProfile("Harbor at work");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(saved.Profile.Config.SSID), saved.Profile.Config.SSID_length),
              "Harbor-G");
    EXPECT_EQ(+saved.Profile.Config.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);
    EXPECT_EQ(+saved.Profile.Config.NetBand, WLAN_BANDS_ALL);
    EXPECT_EQ(+saved.Profile.Config.Channel, 0);
    EXPECT_STREQ(saved.Ip.cIpAddress, "192.168.10.103");
    EXPECT_STREQ(saved.Ip.cNetMask, "255.255.255.0");
    EXPECT_STREQ(saved.Ip.cGateway, "192.168.10.1");
    EXPECT_NE(storedProfileList().find("\"Harbor at work\""), std::string::npos);
    EXPECT_EQ(selectedProfileRow(), "Harbor at work");
    EXPECT_EQ(form->state.editMode, 0) << "the wizard is not opened";
}

TEST_F(WizardTest, TheWpa2PathStoresAProfileThatActivates)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Home", BothBands);
    next();
    next();
    fillModePage("Home-WPA2", false);
    next();
    ASSERT_EQ(page(), kPageWep);
    monitor::WepPage &security = wizard().wep;
    EXPECT_EQ(security.WEPSet_Security->currentText(), "WEP") << "today's page for a new profile";
    choose(security.WEPSet_Security, 2);
    EXPECT_FALSE(security.WEPSet_WEP->isVisible()) << "the WEP controls go";
    ASSERT_TRUE(ui_test::Retype(security.WpaSet_PassPhrase, "short"));
    EXPECT_NE(security.WpaSet_Rule->text().indexOf("at least 8"), -1) << security.WpaSet_Rule->text().toStdString();
    next();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(page(), kPageWep) << "Next stays on the page";
    ASSERT_TRUE(ui_test::Retype(security.WpaSet_PassPhrase, "correct horse battery"));
    next();
    ASSERT_EQ(page(), kPageSummary);
    EXPECT_EQ(form->findChild<QLabel *>("ConfirmNew_wep")->text(), "WPA2-Personal");
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), kPageActivate);
    WLAN_Pass_Phrase stored{};
    ASSERT_TRUE(form->adapter.readPassPhrase("Home", stored));
    EXPECT_EQ(stored.Security, WLAN_SECURITY_WPA2);
    EXPECT_EQ(queryStoredProfile("Home").find("horse"), std::string::npos) << "stored enciphered";
    click(form->c.Img_ActnewNow);
    WLAN_Info status{};
    EXPECT_TRUE(WaitFor([&] {
        return form->adapter.readStatus(status) && status.StationState == WLAN_STATION_STATE_READY &&
               std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length) == "Home-WPA2";
    })) << std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length);
}

TEST_F(WizardTest, SaveToProfileOnAWpaLinkKeepsItsSecurityAndPassPhrase)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    // The card on Home-WPA2 with its pass phrase in the driver key, as a join from the list leaves it.
    WLAN_Info config{};
    config.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    std::memcpy(config.SSID, "Home-WPA2", 9);
    config.SSID_length = 9;
    config.NetBand = WLAN_BANDS_ALL;
    ASSERT_TRUE(form->adapter.setConfig(config));
    ASSERT_TRUE(form->adapter.setWepConfig(WLAN_Wep_Info{}));
    const WLAN_Pass_Phrase key = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery");
    ASSERT_TRUE(form->adapter.setPassPhrase(key));
    ASSERT_TRUE(form->adapter.writePassPhrase("", key));
    WLAN_Info status{};
    ASSERT_TRUE(WaitFor([&] {
        return form->adapter.readStatus(status) && status.StationState == WLAN_STATION_STATE_READY &&
               std::string(reinterpret_cast<const char *>(status.SSID), status.SSID_length) == "Home-WPA2";
    }));
    typedName = QString("Home");
    saveToProfile();
    const WLAN_Profile_Ex saved = readStoredProfile("Home");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(saved.Profile.Config.SSID), saved.Profile.Config.SSID_length),
              "Home-WPA2");
    EXPECT_EQ(saved.Profile.Wep.EncryptionLevel, 0);
    WLAN_Pass_Phrase stored{};
    ASSERT_TRUE(form->adapter.readPassPhrase("Home", stored));
    EXPECT_EQ(stored.Security, WLAN_SECURITY_WPA2);
    EXPECT_EQ(monitor::PassPhraseText(stored), "correct horse battery");
}

} // namespace
} // namespace wizard_test

namespace wizard_test {
namespace {

TEST_F(WizardTest, EscapeWithAnOpenListClosesOnlyTheList)
{
    ASSERT_NO_FATAL_FAILURE(startForm());
    newProfile();
    fillNamePage("Keys", TwoFourGhz);
    next();
    next();
    fillModePage("keys-net", true);
    next();
    ASSERT_EQ(page(), monitor::kPageChannel24);
    ASSERT_TRUE(ui_test::Click(wizard().ProfileSet_Channel));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(form->isVisible() && !form->isMinimized());
    EXPECT_EQ(page(), monitor::kPageChannel24);
    // With the list closed, Escape hides the window as ever.
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible() || form->isMinimized(); }));
}

} // namespace
} // namespace wizard_test
