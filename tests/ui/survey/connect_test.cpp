// Joining networks from the survey list against wlandrv.
#include <QFile>
#include <QLabel>

#include "connect_fixture.h"
#include "person.h"
#include "vorwep.h"

namespace survey_test {
namespace {

TEST_F(ConnectTest, DoubleClickOnAnOpenNetworkJoinsItAndRingsItsRow)
{
    doubleClickRow("Annex-A");
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Annex-A"); })) << driverStatus();
    EXPECT_TRUE(ringOn("Annex-A"));
    EXPECT_EQ(form->survey->PictureAt(rowOf("Harbor-G")), 0);
    EXPECT_TRUE(messages.empty()) << "a DHCP card is not asked";
    // The probe asks the test's own server only, and the Link page shows the Internet reached.
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(WaitFor([&] { return form->state.gifState == 15; })) << form->state.gifState;
    ASSERT_FALSE(probeServer.requests().empty());
    EXPECT_NE(probeServer.requests().front().find("User-Agent: QRX61PC"), std::string::npos);
}

TEST_F(ConnectTest, WepNetworkJoinsWithTheRightKey)
{
    joinWithKey("Lab-WEP64", "1A2B3C4D5E");
    EXPECT_EQ(form->connector->wepPromptResult.EncryptionLevel, 1);
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    EXPECT_TRUE(ringOn("Lab-WEP64"));
    EXPECT_TRUE(form->tray.Exit->isEnabled());
}

TEST_F(ConnectTest, TheKeyGoesToTheChosenNetworkWhenTheJoinedRowIsSelectedMeanwhile)
{
    // As the connection check does when it marks the joined row while the person types.
    joinWith("Lab-WEP64", {PromptAnswer::Ok, "1A2B3C4D5E"}, [&] { form->survey->SelectOnly(rowOf("Harbor-G")); });
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
}

TEST_F(ConnectTest, AWepPromptClosedWithoutOkJoinsNothing)
{
    // An OK first, so an earlier accepted key is there to be wrongly reused.
    joinWithKey("Lab-WEP64", "1A2B3C4D5E");
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    for (const PromptAnswer::Close close : {PromptAnswer::Cancel, PromptAnswer::Escape}) {
        SCOPED_TRACE(close == PromptAnswer::Cancel ? "Cancel" : "Escape");
        ASSERT_NO_FATAL_FAILURE(joinWith("Atrium-A128", {close, "00112233445566778899AABBCC", nullptr, 1}));
        // The poll is back (once a connection check that ran meanwhile is past its pause).
        EXPECT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); }));
        // A connect would have reconfigured the card at once.
        EXPECT_TRUE(driverJoined("Lab-WEP64")) << driverStatus();
        EXPECT_TRUE(form->isVisible()) << "Escape closes the prompt only";
    }
}

TEST_F(ConnectTest, ALongPassPhraseJoinsTheNetworkWhoseKeyItMakes)
{
    if (!QFile::exists(programDir.filePath("libvorwep.so")))
        GTEST_SKIP() << "no key library in this build";
    const char *phrase = "abcdefghijklmnopQRSTUVWXYZ"; // 26 characters
    char keys[WEP_KEY_TEXT_SIZE] = {};
    Wep_GenWepKeys(phrase, 13, keys);
    const std::string key(keys, 26);
    ASSERT_TRUE(
        driver->ctl({"network", "add", "Phrase-Net", "channel=1", "rssi=-40", "wep=" + key, "subnet=192.168.90.0/24"}));
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
    ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning() && rowOf("Phrase-Net") >= 0; }));
    ASSERT_NO_FATAL_FAILURE(joinWith("Phrase-Net", {PromptAnswer::Ok, nullptr, phrase, 1}));
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Phrase-Net"); })) << driverStatus();
}

} // namespace
} // namespace survey_test

namespace survey_test {
namespace {

const char *const kStaticCardScenario =
    "card variant=4 mac=00:0C:41:5A:10:01 driver-version=2.3.30.12 description=\"Dual-Band Wireless Adapter\"\n"
    "tcpip static ip=192.168.10.50 mask=255.255.255.0 gateway=192.168.10.1\n"
    "network \"Harbor-G\" bssid=00:0C:41:A0:00:01 channel=6 rssi=-48 subnet=192.168.10.0/24\n"
    "network \"Annex-A\" bssid=00:0C:41:A0:00:04 channel=149 rssi=-66 subnet=192.168.40.0/24\n";

class StaticAddressTest : public SurveyTest {
protected:
    void SetUp() override
    {
        SurveyTest::SetUp();
        start(kStaticCardScenario);
        openSurvey();
        ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
        // The card's address as the link-up read it.
        ASSERT_TRUE(WaitFor([&] { return form->linkPage->ipDetail.cIpAddress[0] != 0; }));
        form->connector->askQuestion = [this](const QString &text, const QString &caption) {
            questions.push_back({text, caption, monitor::MessageIcon::Question});
            return answer;
        };
    }
    bool answer = false;
    std::vector<ShownMessage> questions;
};

TEST_F(StaticAddressTest, YesSwitchesTheCardToDhcpThroughTheWorker)
{
    answer = true;
    doubleClickRow("Annex-A");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "QRX72DB Question?");
    EXPECT_EQ(questions[0].text, "Your PC is current using \"Static IP Address\".Do you want to change to\n"
                                 "\"Obtain IP Address Automatically\" for wireless connection?");
    EXPECT_EQ(form->state.currentPage, monitor::kLinkPage);
    // The worker applies DHCP and restarts the card, which then joins the chosen network.
    EXPECT_TRUE(WaitFor([&] {
        return driverJoined("Annex-A") && driverStatus().find("DHCP 192.168.40.103") != std::string::npos;
    })) << driverStatus();
    // The Link page's detail view shows the new address once the link is back.
    EXPECT_TRUE(WaitFor([&] { return ui_test::Reachable(form->c.Btn_MoreInfo); }));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    EXPECT_TRUE(WaitFor([&] { return form->findChild<QLabel *>("IPAddr")->text() == "192.168.40.103"; }))
        << form->findChild<QLabel *>("IPAddr")->text().toStdString();
    EXPECT_TRUE(form->workers.tcpip->isSuspended());
}

TEST_F(StaticAddressTest, NoKeepsTheStaticAddressAndJoinsAtOnce)
{
    doubleClickRow("Annex-A");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Annex-A"); })) << driverStatus();
    EXPECT_NE(driverStatus().find("static 192.168.10.50"), std::string::npos) << driverStatus();
}

} // namespace
} // namespace survey_test
