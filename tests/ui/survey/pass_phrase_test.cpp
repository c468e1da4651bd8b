// WPA2 and WPA3 rows of the Site Survey page: their picture and words, the pass-phrase
// prompt's OK rule, a typed pass phrase joining, and the kinds this program cannot join.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>

#include "network/pass_phrase_prompt.h"
#include "layout_check.h"
#include "person.h"
#include "rules/survey_marks.h"
#include "connect_fixture.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

const char *const kScenario = "network \"Harbor-G\" bssid=00:0C:41:A0:00:01 channel=6 rssi=-40 subnet=192.168.10.0/24\n"
                              "network \"Home-WPA2\" bssid=00:0C:41:A0:00:09 channel=6 rssi=-50 security=wpa2 "
                              "passphrase=\"correct horse battery\" subnet=192.168.90.0/24\n"
                              "network \"Studio-WPA3\" bssid=00:0C:41:A0:00:0A channel=36 rssi=-55 security=wpa3 "
                              "passphrase=\"staple in the studio\" subnet=192.168.100.0/24\n"
                              "network \"Corp-1X\" bssid=00:0C:41:A0:00:0B channel=11 rssi=-60 security=enterprise\n";

class PassPhraseTest : public SurveyTest {
protected:
    void SetUp() override
    {
        SurveyTest::SetUp();
        start(kScenario);
        openSurvey();
        ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
    }

    // Double-clicks the row on the Site Survey page and acts on the prompt once it is up.
    void withPrompt(const std::string &name, const PromptAction &act)
    {
        if (form->pages.selectedTab != monitor::kSurveyPage) {
            ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
        }
        auto shown = std::make_shared<bool>(false);
        AnswerPassPhrasePrompt(act, shown);
        doubleClickRow(name);
        ASSERT_TRUE(*shown) << "no pass-phrase prompt for " << name;
    }
};

TEST_F(PassPhraseTest, RowsShowTheirSecurityPictureAndWords)
{
    struct Case {
        const char *name;
        int picture;
        const char *word;
    } cases[] = {{"Home-WPA2", 12, "WPA2-Personal"},
                 {"Studio-WPA3", 12, "WPA3-Personal"},
                 {"Corp-1X", 12, "Enterprise"},
                 {"Harbor-G", 0, "Wep Disabled"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(c.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(monitor::PlainPicture(form->survey->PictureAt(row)), c.picture);
        EXPECT_NE(form->survey->TipAt(row).indexOf(c.word), -1) << form->survey->TipAt(row).toStdString();
    }
    ASSERT_TRUE(ui_test::ClickRow(form->c.Connections_LstV_APs, rowOf("Home-WPA2")));
    EXPECT_EQ(form->findChild<QLabel *>("Survey_Lbl_WEP")->text(), "WPA2-Personal");
}

TEST_F(PassPhraseTest, OkIsEnabledOnlyForAValidPassPhrase)
{
    struct Case {
        QString text;
        bool ok;
    };
    const QString hex64(64, 'a');
    const Case wpa2[] = {{QString(7, 'x'), false},
                         {QString(8, 'x'), true},
                         {QString(63, 'x'), true},
                         {QString(64, 'x'), false},
                         {hex64, true},
                         {hex64 + "a", false},
                         {"pässwort1", false},
                         {"correct horse battery", true}};
    withPrompt("Home-WPA2", [&](monitor::PassPhrasePrompt &prompt) {
        EXPECT_NE(prompt.PassPhrase_Network->text().indexOf("WPA2-Personal"), -1);
        EXPECT_FALSE(prompt.PassPhrase_OKBtn->isEnabled()) << "nothing typed yet";
        for (const Case &c : wpa2) {
            EXPECT_TRUE(ui_test::Retype(prompt.PassPhrase_Edit, c.text));
            EXPECT_EQ(prompt.PassPhrase_OKBtn->isEnabled(), c.ok) << c.text.size() << " " << c.text.toStdString();
            EXPECT_EQ(prompt.PassPhrase_Problem->text().isEmpty(), c.ok) << c.text.toStdString();
        }
        EXPECT_TRUE(ui_test::Press(Qt::Key_Escape));
    });
    EXPECT_TRUE(driverJoined("Harbor-G")) << "Escape joins nothing";
    withPrompt("Studio-WPA3", [&](monitor::PassPhrasePrompt &prompt) {
        EXPECT_TRUE(ui_test::Retype(prompt.PassPhrase_Edit, hex64));
        EXPECT_FALSE(prompt.PassPhrase_OKBtn->isEnabled()) << "WPA3 refuses hex";
        EXPECT_NE(prompt.PassPhrase_Problem->text().indexOf("not 64 hex digits"), -1);
        EXPECT_TRUE(ui_test::Click(prompt.PassPhrase_CancelBtn));
    });
    EXPECT_TRUE(driverJoined("Harbor-G")) << "Cancel joins nothing";
}

TEST_F(PassPhraseTest, ShowUnmasksTheField)
{
    withPrompt("Home-WPA2", [&](monitor::PassPhrasePrompt &prompt) {
        EXPECT_EQ(prompt.PassPhrase_Edit->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(ui_test::Click(prompt.PassPhrase_Show));
        EXPECT_EQ(prompt.PassPhrase_Edit->echoMode(), QLineEdit::Normal);
        EXPECT_TRUE(ui_test::Click(prompt.PassPhrase_Show));
        EXPECT_EQ(prompt.PassPhrase_Edit->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(ui_test::Click(prompt.PassPhrase_CancelBtn));
    });
}

TEST_F(PassPhraseTest, ATypedPassPhraseJoinsWpa2AndWpa3AndAWrongOneDoesNot)
{
    withPrompt("Home-WPA2", [&](monitor::PassPhrasePrompt &prompt) {
        EXPECT_TRUE(ui_test::Retype(prompt.PassPhrase_Edit, "wrong horse battery"));
        EXPECT_TRUE(ui_test::Press(Qt::Key_Return));
    });
    EXPECT_TRUE(WaitFor([&] { return driverStatus().find("authenticating to \"Home-WPA2\"") != std::string::npos; }))
        << driverStatus();
    withPrompt("Home-WPA2", [&](monitor::PassPhrasePrompt &prompt) {
        EXPECT_TRUE(ui_test::Retype(prompt.PassPhrase_Edit, "correct horse battery"));
        EXPECT_TRUE(ui_test::Press(Qt::Key_Return));
    });
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Home-WPA2"); })) << driverStatus();
    withPrompt("Studio-WPA3", [&](monitor::PassPhrasePrompt &prompt) {
        EXPECT_TRUE(ui_test::Retype(prompt.PassPhrase_Edit, "staple in the studio"));
        EXPECT_TRUE(ui_test::Click(prompt.PassPhrase_OKBtn));
    });
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Studio-WPA3"); })) << driverStatus();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PassPhraseTest, AnEnterpriseRowSaysWhyAndJoinsNothing)
{
    doubleClickRow("Corp-1X");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.indexOf("Enterprise (802.1X)"), -1) << messages[0].text.toStdString();
    EXPECT_TRUE(driverJoined("Harbor-G")) << driverStatus();
}

} // namespace
} // namespace survey_test
