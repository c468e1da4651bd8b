// The WEP prompt on its own: level lists, fields per level, key results.
#include <QApplication>
#include <QFile>

#include <cstring>

#include "network/wep_prompt_form.h"
#include "person.h"
#include "rules/wep_keys.h"
#include "survey_fixture.h"
#include "vorwep.h"

namespace survey_test {
namespace {

// Tests the prompt without starting a driver or a form. The base fixture is used for its program
// folder, where the prompt looks for the key library, and for its waits.
class WepPromptTest : public SurveyTest {
protected:
    void SetUp() override
    {
        // The base comes first because it fills the program folder. The callback given to the
        // prompt reads the folder's path whenever it is called and adds the closing slash.
        SurveyTest::SetUp();
        // The program folder holds the key library when the build made it.
        prompt = std::make_unique<monitor::TSiteSurveyWEPFrm>(
            nullptr, [this] { return std::vector<std::string>{programDir.path().toStdString() + "/"}; });
    }
    void TearDown() override
    {
        // The prompt holds a callback into this fixture, so it goes before the base is torn down.
        prompt.reset();
        SurveyTest::TearDown();
    }

    // The levels are set before each showing. Tests that open the prompt twice rely on this pair
    // of calls to bring it back to the first level with empty fields.
    void open(const std::string &bandLetter)
    {
        prompt->SetLevelItems(bandLetter);
        prompt->show();
        ASSERT_TRUE(WaitFor([&] { return prompt->isVisible(); }));
    }
    QStringList levelItems() const
    {
        QStringList items;
        for (int i = 0; i < prompt->WEPSet_WEP->count(); ++i)
            items << prompt->WEPSet_WEP->itemText(i);
        return items;
    }

    std::unique_ptr<monitor::TSiteSurveyWEPFrm> prompt;
};

TEST_F(WepPromptTest, LevelListDependsOnTheBand)
{
    const QStringList twoLevels{"64-bit / 10 hex. characters", "128-bit / 26 hex. characters"};
    const struct {
        const char *band;
        QStringList items;
    } cases[] = {
        {"B", twoLevels},
        {"A", twoLevels + QStringList{"152-bit / 32 hex. characters"}},
        {"G", twoLevels + QStringList{"152-bit / 32 hex. characters"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.band);
        open(c.band);
        EXPECT_EQ(levelItems(), c.items);
        // Hidden again so that the wait in the next open sees a new showing and not the old one.
        prompt->hide();
    }
}

TEST_F(WepPromptTest, OpensAtTheFirstLevelWithEmptyFields)
{
    open("G");
    // Moves off the first level, so that index 0 after reopening shows a reset.
    ASSERT_TRUE(ui_test::Choose(prompt->WEPSet_WEP, 2));
    prompt->hide();
    open("G");
    EXPECT_EQ(prompt->WEPSet_WEP->currentIndex(), 0);
    EXPECT_TRUE(prompt->WEPSet_Passphrase->text().isEmpty());
    EXPECT_TRUE(prompt->WEPSet_Passphrase->isEnabled());
    EXPECT_TRUE(prompt->WEPSet_WEPKey1->isEnabled());
    // The digits are compared rather than the raw text, because the field's text can hold
    // separators, as in "AB:1C".
    EXPECT_EQ(monitor::KeyDigitsOfField(prompt->WEPSet_WEPKey1->text().toStdString()), "");
}

TEST_F(WepPromptTest, LongestLevelTakesNoPassPhrase)
{
    open("A");
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_Passphrase, "x"));
    ASSERT_TRUE(ui_test::Choose(prompt->WEPSet_WEP, 2));
    EXPECT_FALSE(prompt->WEPSet_Passphrase->isEnabled());
    EXPECT_TRUE(prompt->WEPSet_Passphrase->text().isEmpty());
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_WEPKey1, QString(32, 'f')));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    ASSERT_TRUE(prompt->result.accepted);
    EXPECT_EQ(prompt->result.wep.EncryptionLevel, 3);
    for (uint8_t byte : prompt->result.wep.WepKey1)
        EXPECT_EQ(byte, 0xFF);
}

TEST_F(WepPromptTest, TypedKeyGivesItsBytes)
{
    open("B");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_ChkShow));
    // Anything but hex digits is dropped while typing.
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_WEPKey1, "0A1xB2C-3D4E"));
    EXPECT_EQ(monitor::KeyDigitsOfField(prompt->WEPSet_WEPKey1->displayText().toStdString()), "0A1B2C3D4E");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    ASSERT_TRUE(prompt->result.accepted);
    const WLAN_Wep_Info &wep = prompt->result.wep;
    EXPECT_EQ(wep.EncryptionLevel, 1);
    EXPECT_EQ(wep.WepKeyToUse, 0);
    EXPECT_EQ(wep.PassPhraseUsed, 0);
    const uint8_t want[] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(std::memcmp(wep.WepKey1, want, sizeof want), 0);
    EXPECT_FALSE(prompt->isVisible());
}

TEST_F(WepPromptTest, EmptyKeyAtTheSecondLevelGivesZeroBytes)
{
    open("G");
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_WEPKey1, "ABCDEF"));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    open("G");
    ASSERT_TRUE(ui_test::Choose(prompt->WEPSet_WEP, 1));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    const WLAN_Wep_Info &wep = prompt->result.wep;
    EXPECT_EQ(wep.EncryptionLevel, 2);
    EXPECT_EQ(wep.PassPhraseUsed, 0);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(wep.WepKey1[i], 0) << i;
}

TEST_F(WepPromptTest, CancelLeavesTheFlagFalse)
{
    open("B");
    // An accepted round comes first, so the flag is true and only the cancelled round can have
    // made it false.
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    ASSERT_TRUE(prompt->result.accepted);
    open("B");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_CancelBtn));
    EXPECT_FALSE(prompt->result.accepted);
    EXPECT_FALSE(prompt->isVisible());
}

TEST_F(WepPromptTest, EscapeAfterAnEarlierOkIsCancel)
{
    open("B");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    ASSERT_TRUE(prompt->result.accepted);
    open("B");
    // The focus is put in a text field, so that Escape is pressed where a person typing would
    // press it.
    ASSERT_TRUE(ui_test::Click(prompt->WEPSet_Passphrase));
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_FALSE(prompt->result.accepted) << "only OK joins";
}

TEST_F(WepPromptTest, TypedKeyLettersShowInUpperCase)
{
    open("B");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_ChkShow));
    ASSERT_TRUE(ui_test::Click(prompt->WEPSet_WEPKey1));
    ASSERT_TRUE(ui_test::Type("ab1c"));
    EXPECT_EQ(prompt->WEPSet_WEPKey1->displayText().left(5), "AB:1C");
}

TEST_F(WepPromptTest, TheWholePassPhraseMakesTheKey)
{
    if (!QFile::exists(programDir.filePath("libvorwep.so")))
        GTEST_SKIP() << "no key library in this build";
    open("G");
    const QString phrase = "abcdefghijklmnopQRSTUVWXYZ";
    ASSERT_TRUE(ui_test::Click(prompt->WEP_ChkShow));
    ASSERT_TRUE(ui_test::Choose(prompt->WEPSet_WEP, 1)); // 128-bit
    ASSERT_TRUE(ui_test::Click(prompt->WEPSet_Passphrase));
    ASSERT_TRUE(ui_test::Type(phrase));
    const std::string whole = monitor::KeyDigitsOfField(prompt->WEPSet_WEPKey1->displayText().toStdString());
    ASSERT_TRUE(ui_test::Press(Qt::Key_Backspace));
    const std::string shorter = monitor::KeyDigitsOfField(prompt->WEPSet_WEPKey1->displayText().toStdString());
    EXPECT_NE(whole, shorter) << "the last letters count";
    ASSERT_TRUE(ui_test::Type("Z"));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    char expected[WEP_KEY_TEXT_SIZE] = {};
    Wep_GenWepKeys(phrase.toLatin1().constData(), 13, expected);
    EXPECT_EQ(QString::fromStdString(monitor::BytesToHex(prompt->result.wep.WepKey1, 13)),
              QString::fromLatin1(expected, 26).toUpper());
}

TEST_F(WepPromptTest, PassPhraseFillsTheKeyThroughTheKeyLibrary)
{
    if (!QFile::exists(programDir.filePath("libvorwep.so")))
        GTEST_SKIP() << "no key library in this build";
    open("B");
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_Passphrase, "harbor"));
    const std::string key = monitor::KeyDigitsOfField(prompt->WEPSet_WEPKey1->text().toStdString());
    // Ten digits are one 64-bit key, and the next check rules out a field merely filled with
    // zeros.
    EXPECT_EQ(key.size(), 10u);
    EXPECT_NE(key, std::string(10, '0'));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    EXPECT_EQ(prompt->result.wep.PassPhraseUsed, 1);
    open("B");
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_Passphrase, "harbor"));
    ASSERT_TRUE(ui_test::Click(prompt->WEPSet_Passphrase));
    // Selects the whole phrase and deletes it in one stroke; the key made from it must go too.
    ASSERT_TRUE(ui_test::Press(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(ui_test::Press(Qt::Key_Backspace));
    EXPECT_EQ(monitor::KeyDigitsOfField(prompt->WEPSet_WEPKey1->text().toStdString()), "");
}

TEST_F(WepPromptTest, TheKeyAndPassPhraseAreMaskedUntilShowIsTicked)
{
    prompt->SetNetworkName("Lab-WEP64");
    open("B");
    EXPECT_EQ(prompt->WEP_LblNetwork->text(), "Lab-WEP64");
    EXPECT_TRUE(ui_test::Reachable(prompt->WEP_LblNetwork));
    EXPECT_EQ(prompt->windowTitle(), "Network key for Lab-WEP64");
    ASSERT_TRUE(ui_test::Click(prompt->WEPSet_WEPKey1));
    ASSERT_TRUE(ui_test::Type("0a1b2c3d4e"));
    EXPECT_FALSE(prompt->WEPSet_WEPKey1->displayText().contains("0A")) << "masked";
    ASSERT_TRUE(ui_test::Click(prompt->WEP_ChkShow));
    EXPECT_EQ(prompt->WEPSet_WEPKey1->displayText(), "0A:1B:2C:3D:4E");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_ChkShow));
    EXPECT_FALSE(prompt->WEPSet_WEPKey1->displayText().contains("0A"));
    ASSERT_TRUE(ui_test::Click(prompt->WEPSet_Passphrase));
    ASSERT_TRUE(ui_test::Type("s"));
    EXPECT_NE(prompt->WEPSet_Passphrase->displayText(), "s") << "the pass phrase is masked too";
    ASSERT_TRUE(ui_test::Retype(prompt->WEPSet_WEPKey1, "0a1b2c3d4e"));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_OKBtn));
    const uint8_t want[] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(std::memcmp(prompt->result.wep.WepKey1, want, sizeof want), 0) << "masked, the key is read whole";

    open("B");
    ASSERT_TRUE(ui_test::Click(prompt->WEP_ChkShow));
    ASSERT_TRUE(ui_test::Click(prompt->WEP_CancelBtn));
    open("B");
    EXPECT_FALSE(prompt->WEP_ChkShow->isChecked()) << "each use starts masked";
}

} // namespace
} // namespace survey_test

namespace survey_test {
namespace {

TEST_F(WepPromptTest, DraggingTheBackgroundMovesTheDialogByThePointersOffset)
{
    open("G");
    const QPoint grip(20, 20);
    ASSERT_EQ(prompt->childAt(grip), nullptr) << "a bare point of the face";
    const QPoint start = prompt->pos();
    const QPoint firstOffset(35, 12);
    ASSERT_TRUE(ui_test::Drag(prompt.get(), grip, firstOffset));
    EXPECT_EQ(prompt->pos(), start + firstOffset);
    const QPoint secondOffset(-50, 40);
    ASSERT_TRUE(ui_test::Drag(prompt.get(), grip, secondOffset));
    EXPECT_EQ(prompt->pos(), start + firstOffset + secondOffset);

    const QPoint released = prompt->pos();
    ASSERT_TRUE(ui_test::Point(prompt.get(), grip + QPoint(30, 30)));
    EXPECT_EQ(prompt->pos(), released) << "a move without the button leaves it in place";
}

} // namespace
} // namespace survey_test
