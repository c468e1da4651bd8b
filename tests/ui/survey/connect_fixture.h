// Joining networks from the survey list: the monitor on the Site Survey page with the
// card joined to the strongest open network, and the WEP prompt answered by the test.
#pragma once

#include <QApplication>
#include <QTimer>

#include "network/wep_prompt_form.h"
#include "layout_check.h"
#include "person.h"
#include "survey_fixture.h"

namespace survey_test {

// Answers the WEP prompt once it is shown: the key typed at the 64-bit level, then
// OK, or Cancel when key is null.
inline void AnswerWepPrompt(const char *key, bool *shown)
{
    QTimer::singleShot(50, [key, shown] {
        auto *prompt = qobject_cast<monitor::TSiteSurveyWEPFrm *>(QApplication::activeModalWidget());
        if (!prompt) {
            AnswerWepPrompt(key, shown); // not up yet: look again
            return;
        }
        *shown = true;
        EXPECT_TRUE(ui_test::LayoutIsClean(prompt)) << "the WEP prompt";
        if (key) {
            EXPECT_TRUE(ui_test::Click(prompt->WEPSet_WEPKey1));
            EXPECT_TRUE(ui_test::Type(key));
            EXPECT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
        } else {
            EXPECT_TRUE(ui_test::Click(prompt->WEP_CancelBtn));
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

    // Joins a network that requires WEP through the prompt with the given key.
    void joinWithKey(const std::string &name, const char *key)
    {
        bool shown = false;
        AnswerWepPrompt(key, &shown);
        doubleClickRow(name);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(form->connector.wepPromptAccepted);
    }

    void showSurveyPage()
    {
        if (form->pages.selectedTab != monitor::kSurveyPage) {
            ASSERT_TRUE(ui_test::Click(form->c.Img_SiteSurvey));
        }
    }

    // Back on the Site Survey page the connection check marks the joined row.
    bool ringOn(const std::string &name)
    {
        showSurveyPage();
        return WaitFor([&] { return rowOf(name) >= 0 && form->survey.PictureAt(rowOf(name)) % 3 == 2; });
    }
};

} // namespace survey_test
