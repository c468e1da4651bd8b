#include "profiles/wep_page.h"

#include "profiles/wep_key_field.h"
#include "rules/security_kinds.h"
#include "rules/wep_keys.h"

namespace monitor {
namespace {

// The security list's entries, in order.
constexpr uint8_t kSecurityChoices[] = {WLAN_SECURITY_OPEN, WLAN_SECURITY_WEP, WLAN_SECURITY_WPA2, WLAN_SECURITY_WPA3,
                                        WLAN_SECURITY_WPA2_WPA3};

} // namespace

WepPage::WepPage(QWidget *form, WLAN_Profile_Ex &workProfile, WepKeyLibrary &keyLibrary)
    : QObject(form),
      work_(workProfile),
      keyLibrary_(keyLibrary)
{
    WEPSet_Security = new QComboBox(form);
    WEPSet_Security->setObjectName("WEPSet_Security");
    WEPSet_Security->setAccessibleName("Security");
    for (uint8_t kind : kSecurityChoices)
        WEPSet_Security->addItem(kind == WLAN_SECURITY_OPEN ? QString("None")
                                                            : QString::fromStdString(SecurityWord(kind)));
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
    new WepKeyFieldFilter(WEPSet_WEPKey1);
    // Over the WEP controls and their captions while a choice other than WEP is made.
    WpaSet_Panel = new QFrame(form);
    WpaSet_Panel->setObjectName("WpaSet_Panel");
    WpaSet_Panel->setStyleSheet("QFrame#WpaSet_Panel { background: white; }");
    WpaSet_HintCover = new QFrame(form);
    WpaSet_HintCover->setObjectName("WpaSet_HintCover");
    WpaSet_HintCover->setStyleSheet("QFrame#WpaSet_HintCover { background: white; }");
    WpaSet_HintCover->hide();
    WpaSet_Caption = new QLabel("Pass phrase:", WpaSet_Panel);
    WpaSet_Caption->setObjectName("WpaSet_Caption");
    WpaSet_Caption->setStyleSheet("color: #3F5A78; font-weight: bold;");
    WpaSet_Caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WpaSet_Caption->setGeometry(0, 10, 84, 24);
    WpaSet_PassPhrase = new QLineEdit(WpaSet_Panel);
    WpaSet_PassPhrase->setObjectName("WpaSet_PassPhrase");
    WpaSet_PassPhrase->setAccessibleName("Pass phrase");
    WpaSet_PassPhrase->setEchoMode(QLineEdit::Password);
    WpaSet_PassPhrase->setMaxLength(WLAN_PASS_PHRASE_MAX + 1);
    WpaSet_PassPhrase->setGeometry(92, 10, 190, 24);
    WpaSet_Caption->setBuddy(WpaSet_PassPhrase);
    WpaSet_Show = new QCheckBox("Show", WpaSet_Panel);
    WpaSet_Show->setObjectName("WpaSet_Show");
    WpaSet_Show->setStyleSheet("color: #3F5A78;");
    WpaSet_Show->setGeometry(292, 10, 70, 24);
    WpaSet_Rule = new QLabel(WpaSet_Panel);
    WpaSet_Rule->setObjectName("WpaSet_Rule");
    WpaSet_Rule->setWordWrap(true);
    WpaSet_Rule->setStyleSheet("color: #3F5A78;");
    WpaSet_Rule->setGeometry(92, 40, 320, 70);
    for (QWidget *w : std::initializer_list<QWidget *>{WEPSet_Security, WEPSet_WEP, WEPSet_KeyIndex, WEPSet_Passphrase,
                                                       WEPSet_WEPKey1, WpaSet_Panel})
        w->hide();
    connect(WEPSet_Security, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            WEPSet_SecurityChange();
    });
    connect(WpaSet_Show, &QCheckBox::toggled, this,
            [this](bool shown) { WpaSet_PassPhrase->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    connect(WpaSet_PassPhrase, &QLineEdit::textChanged, this, [this] { applySecurityChoice(); });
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
    WEPSet_Security->setGeometry(98, 190, 180, 22);
    // Below the security list; the cover hides the top of the hint beside it (about WEP keys).
    WpaSet_Panel->setGeometry(10, 214, 432, 180);
    WpaSet_HintCover->setGeometry(284, 186, 158, 28);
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
        WEPSet_Security->hide();
        WpaSet_Panel->hide();
        WpaSet_HintCover->hide();
        return;
    }
    for (QWidget *w : controls)
        w->raise();
    const WepPageFill fill = FillWepPage(work_);
    filling_ = true;
    WEPSet_WEP->clear();
    for (int level = 0; level < fill.levelItemCount; ++level)
        WEPSet_WEP->addItem(QString::fromStdString(WepLevelItem(level)));
    WEPSet_Passphrase->setEnabled(true);
    WEPSet_WEP->setCurrentIndex(fill.level);
    WEPSet_KeyIndex->setCurrentIndex(fill.keyIndex);
    if (fill.clearPassPhrase)
        WEPSet_Passphrase->clear();
    WEPSet_WEPKey1->setInputMask(WepKeyFieldMask(fill.level));
    setKeyText(fill.keyText);
    filling_ = false;
    ApplyWepPageState();
    for (QWidget *w : controls)
        w->show();
    filling_ = true;
    // WEP with its "Disabled" level is today's page, and what an open profile opens with.
    const uint8_t kind = UsesPassPhrase(passPhrase_.Security) ? passPhrase_.Security : WLAN_SECURITY_WEP;
    for (int i = 0; i < int(std::size(kSecurityChoices)); ++i)
        if (kSecurityChoices[i] == kind)
            WEPSet_Security->setCurrentIndex(i);
    WpaSet_PassPhrase->setText(QString::fromStdString(PassPhraseText(passPhrase_)));
    WpaSet_Show->setChecked(false);
    filling_ = false;
    WEPSet_Security->show();
    WEPSet_Security->raise();
    applySecurityChoice();
}

uint8_t WepPage::chosenSecurity() const
{
    const int index = WEPSet_Security->currentIndex();
    return index >= 0 && index < int(std::size(kSecurityChoices)) ? kSecurityChoices[index] : WLAN_SECURITY_OPEN;
}

void WepPage::applySecurityChoice()
{
    const uint8_t kind = chosenSecurity();
    const bool wpa = UsesPassPhrase(kind);
    const bool shown = WEPSet_Security->isVisible();
    // The panel hides the WEP captions of the page picture; the WEP controls go with them.
    for (QWidget *w : std::initializer_list<QWidget *>{WEPSet_WEP, WEPSet_Passphrase, WEPSet_WEPKey1, WEPSet_KeyIndex})
        w->setVisible(shown && kind == WLAN_SECURITY_WEP);
    for (QWidget *cover : {static_cast<QWidget *>(WpaSet_Panel), static_cast<QWidget *>(WpaSet_HintCover)}) {
        cover->setVisible(shown && kind != WLAN_SECURITY_WEP);
        cover->raise();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{WpaSet_PassPhrase, WpaSet_Show})
        w->setVisible(wpa);
    WpaSet_Caption->setVisible(wpa);
    if (!wpa) {
        WpaSet_Rule->setText("The network is open: no key.");
        return;
    }
    const std::string text = WpaSet_PassPhrase->text().toStdString();
    const std::optional<std::string> problem = PassPhraseProblem(text, kind);
    const std::string rule =
        kind == WLAN_SECURITY_WPA3 ? "8 to 63 characters." : "8 to 63 characters, or the 64 hex digits of the key.";
    WpaSet_Rule->setText(QString::fromStdString(
        problem && !text.empty() ? *problem : rule + " Left empty, the profile asks for it when it is activated."));
}

void WepPage::WEPSet_SecurityChange()
{
    // Only WEP keeps WEP keys; the other choices store none.
    if (chosenSecurity() != WLAN_SECURITY_WEP)
        WEPSet_WEP->setCurrentIndex(0);
    applySecurityChoice();
}

void WepPage::SetStoredPassPhrase(const WLAN_Pass_Phrase &stored) { passPhrase_ = stored; }

std::optional<std::string> WepPage::PassPhraseRefusal() const
{
    const std::string text = WpaSet_PassPhrase->text().toStdString();
    if (!UsesPassPhrase(chosenSecurity()) || text.empty())
        return std::nullopt;
    return PassPhraseProblem(text, chosenSecurity());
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
    const uint8_t kind = chosenSecurity();
    passPhrase_ = MakePassPhrase(UsesPassPhrase(kind) ? kind : WLAN_SECURITY_OPEN,
                                 PassPhraseRefusal() ? std::string() : WpaSet_PassPhrase->text().toStdString());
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
