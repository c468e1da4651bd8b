// Joining networks from the survey list: the monitor on the Site Survey page with the
// card joined to the strongest open network, and the WEP prompt answered by the test.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

#include "network/pass_phrase_prompt.h"
#include "network/wep_prompt_form.h"
#include "layout_check.h"
#include "person.h"
#include "survey_fixture.h"

namespace survey_test {

// How the test answers the WEP prompt.
struct PromptAnswer {
    enum Close { Ok, Cancel, Escape } close = Ok;
    const char *key = nullptr;    // typed into the first key field
    const char *phrase = nullptr; // typed into the pass-phrase field instead
    int level = 0;                // entry of the level list
};

// Answers the WEP prompt once it is shown, as a person at the keyboard and pointer does.
// `whileOpen` is what else happens while the prompt is open.
inline void AnswerWepPrompt(const PromptAnswer &answer, bool *shown, const std::function<void()> &whileOpen = {})
{
    QTimer::singleShot(50, [answer, shown, whileOpen] {
        auto *prompt = qobject_cast<monitor::TSiteSurveyWEPFrm *>(QApplication::activeModalWidget());
        if (!prompt) {
            AnswerWepPrompt(answer, shown, whileOpen); // not up yet: look again
            return;
        }
        *shown = true;
        EXPECT_TRUE(ui_test::LayoutIsClean(prompt)) << "the WEP prompt";
        if (whileOpen)
            whileOpen();
        if (answer.level) {
            EXPECT_TRUE(ui_test::Choose(prompt->WEPSet_WEP, answer.level));
        }
        if (answer.phrase) {
            EXPECT_TRUE(ui_test::Retype(prompt->WEPSet_Passphrase, answer.phrase));
        }
        if (answer.key) {
            EXPECT_TRUE(ui_test::Retype(prompt->WEPSet_WEPKey1, answer.key));
        }
        switch (answer.close) {
        case PromptAnswer::Ok:
            EXPECT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
            break;
        case PromptAnswer::Cancel:
            EXPECT_TRUE(ui_test::Click(prompt->WEP_CancelBtn));
            break;
        case PromptAnswer::Escape:
            EXPECT_TRUE(ui_test::Press(Qt::Key_Escape));
            break;
        }
    });
}

using PromptAction = std::function<void(monitor::PassPhrasePrompt &)>;

// Acts on the pass-phrase prompt once it is shown, as a person at the keyboard and pointer.
inline void AnswerPassPhrasePrompt(const PromptAction &act, const std::shared_ptr<bool> &shown, int triesLeft = 100)
{
    QTimer::singleShot(50, [act, shown, triesLeft] {
        auto *prompt = qobject_cast<monitor::PassPhrasePrompt *>(QApplication::activeModalWidget());
        if (!prompt) {
            if (triesLeft > 0)
                AnswerPassPhrasePrompt(act, shown, triesLeft - 1);
            return;
        }
        *shown = true;
        EXPECT_TRUE(ui_test::LayoutIsClean(prompt)) << "the pass-phrase prompt";
        act(*prompt);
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
    void joinWithKey(const std::string &name, const char *key) { joinWith(name, {PromptAnswer::Ok, key}); }
    void joinWith(const std::string &name, const PromptAnswer &answer, const std::function<void()> &whileOpen = {})
    {
        bool shown = false;
        AnswerWepPrompt(answer, &shown, whileOpen);
        doubleClickRow(name);
        ASSERT_TRUE(shown);
        ASSERT_EQ(form->connector->wepPromptAccepted, answer.close == PromptAnswer::Ok);
    }

    void showSurveyPage()
    {
        if (form->pages.selectedTab != monitor::kSurveyPage) {
            ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
        }
    }

    // Back on the Site Survey page the connection check marks the joined row.
    bool ringOn(const std::string &name)
    {
        showSurveyPage();
        return WaitFor([&] { return rowOf(name) >= 0 && form->survey->PictureAt(rowOf(name)) % 3 == 2; });
    }
};

} // namespace survey_test
