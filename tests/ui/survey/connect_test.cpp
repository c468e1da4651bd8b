// Joining networks from the survey list against wlandrv.
#include <QApplication>
#include <QTimer>

#include "network/wep_prompt_form.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

// Answers the WEP prompt once it is shown: the key typed at the 64-bit level, then
// OK, or Cancel when key is null.
void AnswerWepPrompt(const char *key, bool *shown)
{
    QTimer::singleShot(50, [key, shown] {
        auto *prompt = qobject_cast<monitor::TSiteSurveyWEPFrm *>(QApplication::activeModalWidget());
        if (!prompt) {
            AnswerWepPrompt(key, shown); // not up yet: look again
            return;
        }
        *shown = true;
        if (key) {
            prompt->WEPSet_WEPKey1->setText(key);
            prompt->WEP_OKBtn->click();
        } else {
            prompt->WEP_CancelBtn->click();
        }
    });
}

class ConnectTest : public SurveyTest {
protected:
    void SetUp() override
    {
        SurveyTest::SetUp();
        start();
        openSurvey();
        // The card joins the strongest open network on its own first.
        ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
    }

    // Back on the Site Survey page the connection check marks the joined row.
    bool ringOn(const std::string &name)
    {
        if (form->pages.selectedTab != monitor::kSurveyPage)
            form->pages.Img_SiteSurveyClick();
        return WaitFor([&] { return rowOf(name) >= 0 && form->survey.PictureAt(rowOf(name)) % 3 == 2; });
    }
};

TEST_F(ConnectTest, DoubleClickOnAnOpenNetworkJoinsItAndRingsItsRow)
{
    doubleClickRow("Annex-A");
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Annex-A"); })) << driverStatus();
    EXPECT_TRUE(ringOn("Annex-A"));
    EXPECT_EQ(form->survey.PictureAt(rowOf("Harbor-G")), 0);
    EXPECT_TRUE(messages.empty()) << "a DHCP card is not asked";
}

TEST_F(ConnectTest, WepNetworkJoinsWithTheRightKey)
{
    bool shown = false;
    AnswerWepPrompt("1A2B3C4D5E", &shown);
    doubleClickRow("Lab-WEP64");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(form->connector.wepPromptAccepted);
    EXPECT_EQ(form->connector.wepPromptResult.EncryptionLevel, 1);
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    EXPECT_TRUE(ringOn("Lab-WEP64"));
    EXPECT_TRUE(form->tray.Exit->isEnabled());
}

TEST_F(ConnectTest, CancelledWepPromptJoinsNothing)
{
    bool shown = false;
    AnswerWepPrompt(nullptr, &shown);
    doubleClickRow("Lab-WEP64");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form->connector.wepPromptAccepted);
    EXPECT_TRUE(form->UpdateTimer.isActive());
    // A connect would have reconfigured the card at once.
    EXPECT_TRUE(driverJoined("Harbor-G")) << driverStatus();
}

} // namespace
} // namespace survey_test
