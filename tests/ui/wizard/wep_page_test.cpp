// The WEP page: levels by band, pass-phrase keys for the key index, the hex-only key
// field, and what Next writes into the profile.
#include <QTest>

#include <cstring>

#include "person.h"
#include "rules/wizard_rules.h"
#include "vorwep.h"
#include "wizard_fixture.h"

namespace wizard_test {
namespace {

using namespace monitor;

class WepPageTest : public WizardTest {
protected:
    void enterWepPage(Band band)
    {
        ASSERT_NO_FATAL_FAILURE(startForm());
        newProfile();
        fillNamePage("Wep", band);
        next();
        next();
        fillModePage("wep-net", false);
        next();
        ASSERT_EQ(page(), kPageWep);
    }
    WepPage &wep() { return wizard().wep; }
    // The key the library makes for a pass phrase, level length and index.
    static QString LibraryKey(const char *passPhrase, int length, int index)
    {
        char out[WEP_KEY_TEXT_SIZE] = {};
        Wep_GenWepKeys(passPhrase, length, out);
        return QString::fromLatin1(out + 2 * length * index, 2 * length);
    }
    QString keyDigits() const { return wizard_const().wep.WEPSet_WEPKey1->displayText().remove(':'); }
    const Wizard &wizard_const() const { return *form->wizard; }
    const WLAN_Wep_Info &collectedWep() const { return form->state.workProfile.Profile.Wep; }
    // A click into the key field, Home, then the digits, as a person types a key.
    void typeKeyFromTheStart(const QString &digits)
    {
        QLineEdit *field = wep().WEPSet_WEPKey1;
        ASSERT_TRUE(ui_test::Click(field, QPoint(4, field->height() / 2)));
        ASSERT_TRUE(ui_test::Press(Qt::Key_Home));
        ASSERT_TRUE(ui_test::Type(digits));
    }
};

TEST_F(WepPageTest, TheLevelListDependsOnTheBand)
{
    const std::pair<Band, int> cases[] = {{BothBands, 4}, {FiveGhz, 4}, {TwoFourGhz, 3}};
    // The form is started once and the loop makes a new profile for each band, which is why
    // enterWepPage is not used here.
    ASSERT_NO_FATAL_FAILURE(startForm());
    for (const auto &[band, levels] : cases) {
        SCOPED_TRACE(band);
        newProfile();
        fillNamePage("Band", band);
        next();
        next();
        fillModePage("band-net", false);
        next();
        ASSERT_EQ(page(), kPageWep);
        EXPECT_EQ(wep().WEPSet_WEP->count(), levels);
        EXPECT_EQ(wep().WEPSet_WEP->currentIndex(), 0);
        EXPECT_FALSE(wep().WEPSet_WEPKey1->isEnabled());
        EXPECT_FALSE(wep().WEPSet_Passphrase->isEnabled());
        EXPECT_FALSE(wep().WEPSet_KeyIndex->isEnabled());
        // Three steps back lead over the mode and TCP/IP pages to the name page, where Cancel ends
        // this profile before the next one begins.
        click(form->c.Img_Back);
        click(form->c.Img_Back);
        click(form->c.Img_Back);
        ASSERT_EQ(page(), kPageName);
        click(form->c.Img_Cancel);
    }
}

TEST_F(WepPageTest, APassPhraseMakesTheKeyOfTheChosenIndex)
{
    enterWepPage(BothBands);
    ASSERT_TRUE(ui_test::Choose(wep().WEPSet_WEP, 2));
    EXPECT_TRUE(wep().WEPSet_Passphrase->isEnabled());
    EXPECT_TRUE(wep().WEPSet_WEPKey1->isEnabled());
    ASSERT_TRUE(ui_test::Retype(wep().WEPSet_Passphrase, "kitchen"));
    EXPECT_EQ(keyDigits().toUpper(), LibraryKey("kitchen", 13, 0).toUpper());
    ASSERT_TRUE(ui_test::Choose(wep().WEPSet_KeyIndex, 2));
    // Index 2 means the third key, because the index counts from 0.
    const QString third = LibraryKey("kitchen", 13, 2);
    EXPECT_EQ(keyDigits().toUpper(), third.toUpper());
    next();
    ASSERT_EQ(page(), kPageSummary);
    EXPECT_EQ(label("ConfirmNew_wep"), "128 Bits");
    const WLAN_Wep_Info &w = collectedWep();
    EXPECT_EQ(+w.EncryptionLevel, 2);
    EXPECT_EQ(+w.WepKeyToUse, 2);
    EXPECT_EQ(+w.PassPhraseUsed, 1);
    uint8_t expected[WLAN_WEP_KEY_MAX] = {};
    // Turns each pair of hex digits into a byte; the bytes after the thirteenth stay zero and are
    // compared too.
    for (int i = 0; i < 13; ++i)
        expected[i] = static_cast<uint8_t>(third.mid(2 * i, 2).toUInt(nullptr, 16));
    EXPECT_EQ(std::memcmp(w.WepKey3, expected, sizeof expected), 0);
    const uint8_t zero[WLAN_WEP_KEY_MAX] = {};
    // The page showed a key for index 0 before the index changed. That key must not remain in the
    // profile.
    EXPECT_EQ(std::memcmp(w.WepKey1, zero, sizeof zero), 0);
}

TEST_F(WepPageTest, WithoutAPassPhraseAnotherIndexEmptiesTheKey)
{
    enterWepPage(BothBands);
    ASSERT_TRUE(ui_test::Choose(wep().WEPSet_WEP, 1));
    typeKeyFromTheStart("12345");
    EXPECT_EQ(keyDigits(), "1234500000");
    ASSERT_TRUE(ui_test::Choose(wep().WEPSet_KeyIndex, 1));
    EXPECT_EQ(keyDigits(), "0000000000");
    EXPECT_EQ(wep().WEPSet_WEPKey1->text().remove(':'), "");
}

TEST_F(WepPageTest, ATypedKeyIsStoredPairByPair)
{
    enterWepPage(BothBands);
    ASSERT_TRUE(ui_test::Choose(wep().WEPSet_WEP, 1));
    typeKeyFromTheStart("0zA-1");
    next();
    ASSERT_EQ(page(), kPageSummary);
    const uint8_t expected[WLAN_WEP_KEY_MAX] = {0x0A, 0x10, 0, 0, 0};
    EXPECT_EQ(+collectedWep().EncryptionLevel, 1);
    EXPECT_EQ(+collectedWep().PassPhraseUsed, 0);
    EXPECT_EQ(std::memcmp(collectedWep().WepKey1, expected, sizeof expected), 0);
    EXPECT_EQ(label("ConfirmNew_wep"), "64 Bits");
    // Back shows the stored key again.
    back();
    ASSERT_EQ(page(), kPageWep);
    EXPECT_EQ(keyDigits(), "0A10000000");
}

TEST_F(WepPageTest, PassPhraseHoldsSixteenCharactersAndKeyLettersShowInUpperCase)
{
    enterWepPage(BothBands);
    ASSERT_TRUE(ui_test::Choose(wep().WEPSet_WEP, 1));
    ASSERT_TRUE(ui_test::Click(wep().WEPSet_Passphrase));
    // Seventeen characters are typed and the last is dropped. The key below is made from the
    // sixteen that remain.
    ASSERT_TRUE(ui_test::Type("abcdefghijklmnopq"));
    EXPECT_EQ(wep().WEPSet_Passphrase->text(), "abcdefghijklmnop");
    EXPECT_EQ(keyDigits().toUpper(), LibraryKey("abcdefghijklmnop", 5, 0).toUpper());
    // Empties the pass phrase, so that the key typed next does not start from one.
    ASSERT_TRUE(ui_test::Press(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(ui_test::Press(Qt::Key_Backspace));
    ASSERT_TRUE(ui_test::Click(wep().WEPSet_WEPKey1));
    ASSERT_TRUE(ui_test::Press(Qt::Key_Home));
    ASSERT_TRUE(ui_test::Type("ab"));
    EXPECT_EQ(wep().WEPSet_WEPKey1->displayText().left(2), "AB");
}

} // namespace
} // namespace wizard_test
