// The monitor steering a device through NetworkManager: the Site Survey page lists what
// the device hears, a double-click on the open network joins it, the Link page names it;
// NetworkManager going away is a removed adapter, coming back brings the link again; a
// refused key is said on the Link page.
#include <QLabel>

#include "connect_fixture.h"
#include "mock_network_manager.h"
#include "person.h"
#include "rules/link_texts.h"
#include "survey_fixture.h"

namespace {

const std::vector<nmtest::AccessPointSpec> kAir = {
    {"Harbor-Open", "00:1B:2C:00:00:01", 2, 2437, 54000, 80, "none"},
    {"Lab-WEP", "00:1B:2C:00:00:02", 2, 2462, 54000, 60, "wep"},
    {"Home-WPA2", "00:1B:2C:00:00:03", 2, 5180, 300000, 90, "wpa"},
};

class NmMonitorTest : public survey_test::SurveyTest {
protected:
    std::unique_ptr<nmtest::MockNetworkManager> mock;

    // The survey fixture's start, with the daemon on NetworkManager's device.
    void startOnNetworkManager()
    {
        mock = std::make_unique<nmtest::MockNetworkManager>(kAir);
        ASSERT_TRUE(mock->running()) << mock->why();
        ASSERT_NO_FATAL_FAILURE(startDriver(drvtest::Options{}, nmtest::kBackendArgs));
        startForm();
    }
    void TearDown() override
    {
        SurveyTest::TearDown();
        mock.reset();
    }
    QString label(const char *name) const
    {
        auto *found = form->findChild<QLabel *>(name);
        return found ? found->text() : QString();
    }
    // A double-click on the open network's row joins it (the DHCP question answered "No").
    void joinOpenNetwork()
    {
        form->connector->askQuestion = [](const QString &, const QString &) { return false; };
        doubleClickRow("Harbor-Open");
        ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-Open"); })) << driverStatus() << driver->log();
    }
};

TEST_F(NmMonitorTest, DoubleClickOnTheOpenNetworkJoinsItAndTheLinkPageNamesIt)
{
    startOnNetworkManager();
    openSurvey();
    const auto names = captions();
    for (const char *name : {"Harbor-Open", "Lab-WEP", "Home-WPA2"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    // With no link yet the monitor has read no address and asks whether to switch to DHCP;
    // the answer "No" applies the network directly.
    std::vector<QString> questions;
    form->connector->askQuestion = [&](const QString &text, const QString &) {
        questions.push_back(text);
        return false;
    };
    doubleClickRow("Harbor-Open");
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-Open"); })) << driverStatus() << driver->log();

    // Connecting brings the Link page up; its detail view names the network.
    ASSERT_TRUE(WaitFor([&] { return bool(ui_test::Reachable(form->c.Btn_MoreInfo)); })) << form->state.currentPage;
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    EXPECT_TRUE(WaitFor([&] { return label("Status_Lbl_Connected") == "Harbor-Open"; }))
        << label("Status_Lbl_Connected").toStdString();
    EXPECT_LE(questions.size(), 1u);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

TEST_F(NmMonitorTest, NetworkManagerGoingAwayShowsNoAdapterAndComingBackShowsTheLinkAgain)
{
    startOnNetworkManager();
    openSurvey();
    ASSERT_NO_FATAL_FAILURE(joinOpenNetwork());
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip().contains("Harbor-Open"); }))
        << form->tray.tooltip().toStdString();

    mock->stopNetworkManager();
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == monitor::link::kDisabledTooltip; }))
        << form->tray.tooltip().toStdString();
    EXPECT_FALSE(form->state.adapterOpen);
    EXPECT_FALSE(form->c.Connections_RefreshBtn->isEnabled()) << "no adapter to survey with";

    ASSERT_TRUE(mock->startNetworkManager("wlan0_1"));
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip().contains("Harbor-Open"); }))
        << form->tray.tooltip().toStdString() << driver->log();
    ASSERT_TRUE(ui_test::Click(form->c.Img_Link));
    ASSERT_TRUE(WaitFor([&] { return bool(ui_test::Reachable(form->c.Btn_MoreInfo)); }));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    EXPECT_TRUE(WaitFor([&] { return label("Status_Lbl_Connected") == "Harbor-Open"; }))
        << label("Status_Lbl_Connected").toStdString();
}

TEST_F(NmMonitorTest, ATypedPassPhraseJoinsTheWpa2Network)
{
    startOnNetworkManager();
    openSurvey();
    form->connector->askQuestion = [](const QString &, const QString &) { return false; };
    auto shown = std::make_shared<bool>(false);
    survey_test::AnswerPassPhrasePrompt(
        [](monitor::PassPhrasePrompt &prompt) {
            EXPECT_TRUE(ui_test::Retype(prompt.PassPhrase_Edit, "correct horse battery"));
            EXPECT_TRUE(ui_test::Press(Qt::Key_Return));
        },
        shown);
    doubleClickRow("Home-WPA2");
    ASSERT_TRUE(*shown);
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Home-WPA2"); })) << driverStatus() << driver->log();
    EXPECT_EQ(driver->log().find("horse"), std::string::npos) << "the pass phrase is never logged";
}

TEST_F(NmMonitorTest, ARefusedKeyIsSaidOnTheLinkPage)
{
    startOnNetworkManager();
    openSurvey();
    ASSERT_TRUE(mock->failNextActivation(7)); // NetworkManager: no secrets, the key was refused
    form->connector->askQuestion = [](const QString &, const QString &) { return false; };
    bool shown = false;
    survey_test::AnswerWepPrompt({survey_test::PromptAnswer::Ok, "1122334455"}, &shown);
    doubleClickRow("Lab-WEP");
    ASSERT_TRUE(WaitFor([&] { return shown; }));
    ASSERT_TRUE(ui_test::Click(form->c.Img_Link));
    QLabel *line = form->findChild<QLabel *>("Link_Lbl_JoinReason");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(WaitFor([&] {
        return line->isVisible() && line->text().contains("The network refused the key") && ui_test::Reachable(line);
    })) << line->text().toStdString()
        << driver->log();
}

} // namespace
