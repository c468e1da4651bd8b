/*
 * Runs the wizard's WEP page. Showing it fills the four controls from the working profile, and
 * CollectWepPage writes them back. In between, a change of level empties the pass phrase and the
 * key, while a change of phrase or key index has the library generate the key again. The filling_
 * flag keeps these handlers quiet while the program itself sets the controls.
 */
#include "profiles/wep_page.h"

#include "base/pump_delay.h"
#include "profiles/wep_key_field.h"
#include "rules/wep_keys.h"

namespace monitor {

WepPage::WepPage(QWidget *form, WLAN_Profile_Ex &workProfile, WepKeyLibrary &keyLibrary)
    : QObject(form),
      work_(workProfile),
      keyLibrary_(keyLibrary)
{
    WEPSet_WEP = new QComboBox(form);
    WEPSet_WEP->setObjectName("WEPSet_WEP");
    WEPSet_KeyIndex = new QComboBox(form);
    WEPSet_KeyIndex->setObjectName("WEPSet_KeyIndex");
    WEPSet_KeyIndex->addItems({"1", "2", "3", "4"});
    WEPSet_Passphrase = new QLineEdit(form);
    WEPSet_Passphrase->setObjectName("WEPSet_Passphrase");
    WEPSet_Passphrase->setMaxLength(kWepPagePassPhraseMax);
    WEPSet_WEPKey1 = new QLineEdit(form);
    WEPSet_WEPKey1->setObjectName("WEPSet_WEPKey1");
    // Not stored, because the filter belongs to the field and is deleted with it.
    new WepKeyFieldFilter(WEPSet_WEPKey1);
    for (QWidget *w : std::initializer_list<QWidget *>{WEPSet_WEP, WEPSet_KeyIndex, WEPSet_Passphrase, WEPSet_WEPKey1})
        w->hide();
    connect(WEPSet_WEP, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            WEPSet_WEPChange();
    });
    connect(WEPSet_KeyIndex, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            WEPSet_KeyIndexChange();
    });
    connect(WEPSet_Passphrase, &QLineEdit::textChanged, this, [this] {
        if (!filling_)
            WEPSet_PassphraseChange();
    });
}

void WepPage::LayoutWepPage()
{
    WEPSet_WEP->setGeometry(98, 217, 180, 24);
    WEPSet_Passphrase->setGeometry(102, 217 + 67, 180, 24);
    WEPSet_WEPKey1->setGeometry(98, WEPSet_Passphrase->y() + 47, 250, 24);
    WEPSet_KeyIndex->setGeometry(98, WEPSet_WEPKey1->y() + 28, 54, 24);
}

void WepPage::setKeyText(const std::string &digits) { WEPSet_WEPKey1->setText(QString::fromStdString(digits)); }

void WepPage::ShowWepControls(bool show)
{
    QWidget *controls[] = {WEPSet_WEP, WEPSet_Passphrase, WEPSet_WEPKey1, WEPSet_KeyIndex};
    if (!show) {
        for (QWidget *w : controls)
            w->hide();
        return;
    }
    for (QWidget *w : controls)
        w->raise();
    const WepPageFill fill = FillWepPage(work_);
    // Clearing and refilling the boxes emits the same signals as a choice by the user. Without the
    // flag, WEPSet_WEPChange would run in the middle of the fill and empty fields.
    filling_ = true;
    WEPSet_WEP->clear();
    for (int level = 0; level < fill.levelItemCount; ++level)
        WEPSet_WEP->addItem(QString::fromStdString(WepLevelItem(level)));
    WEPSet_Passphrase->setEnabled(true);
    WEPSet_WEP->setCurrentIndex(fill.level);
    WEPSet_KeyIndex->setCurrentIndex(fill.keyIndex);
    if (fill.clearPassPhrase)
        WEPSet_Passphrase->clear();
    // The mask has to be in place before the text, because the line edit fits the text into the
    // mask it has at that moment.
    WEPSet_WEPKey1->setInputMask(WepKeyFieldMask(fill.level));
    setKeyText(fill.keyText);
    filling_ = false;
    // Called by hand, since the handler that would normally do it was held back during the fill.
    ApplyWepPageState();
    for (QWidget *w : controls)
        w->show();
    ProcessPendingMessages();
}

void WepPage::ApplyWepPageState()
{
    const WepPageState state = monitor::ApplyWepPageState(WEPSet_WEP->currentIndex());
    const QString mask = QString::fromStdString(state.keyMask);
    // An equal mask is not set again, which leaves the field's text and caret alone.
    if (WEPSet_WEPKey1->inputMask() != mask)
        WEPSet_WEPKey1->setInputMask(mask);
    SetFieldEditable(WEPSet_WEPKey1, state.keyEnabled);
    SetFieldEditable(WEPSet_Passphrase, state.passPhraseEnabled);
    SetFieldEditable(WEPSet_KeyIndex, state.keyIndexEnabled);
}

void WepPage::CollectWepPage()
{
    // displayText gives the field as its mask shows it, with blanks for digits not typed, so
    // KeyDigitsOfField has to reduce it to the key's digits first.
    const std::string digits = KeyDigitsOfField(WEPSet_WEPKey1->displayText().toStdString());
    monitor::CollectWepPage(work_.Profile.Wep, WEPSet_WEP->currentIndex(), WEPSet_KeyIndex->currentIndex(),
                            !WEPSet_Passphrase->text().isEmpty(), digits);
}

void WepPage::GenerateWepKeys()
{
    const int level = WEPSet_WEP->currentIndex();
    const int length = WepKeyLength(level);
    // Length 0 means a level without a key, so there is nothing to generate.
    if (length == 0)
        return;
    const std::optional<std::string> keys = keyLibrary_.GenerateKeys(WEPSet_Passphrase->text().toStdString(), length);
    if (!keys)
        return; // the library is not ready: the key field keeps its content
    // The library returns all four keys in one text. With keys of 5 bytes each takes 10 digits, so
    // index 2 starts at character 20.
    setKeyText(GeneratedKeyOfIndex(*keys, level, WEPSet_KeyIndex->currentIndex()));
}

void WepPage::WEPSet_WEPChange()
{
    filling_ = true;
    // Cleared under the flag so that the phrase handler does not run; the key is cleared once
    // below.
    WEPSet_Passphrase->clear();
    filling_ = false;
    WEPSet_WEPKey1->clear();
    ApplyWepPageState();
}

void WepPage::WEPSet_PassphraseChange()
{
    if (WEPSet_Passphrase->text().isEmpty())
        WEPSet_WEPKey1->clear();
    else
        GenerateWepKeys();
}

// With a phrase this shows another of its four keys. With an empty phrase it clears the key field,
// a key typed by hand included.
void WepPage::WEPSet_KeyIndexChange() { WEPSet_PassphraseChange(); }
} // namespace monitor
