// Wizard page 8, the security page: None, WEP (the encryption level, a pass phrase or a
// typed hex key, and the key index; rules in wep_keys.h) or a WPA2/WPA3 kind with its
// pass phrase (rules in security_kinds.h).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>

#include <optional>
#include <string>
#include <vector>

#include "profiles/wep_key_library.h"
#include "wlan_security.h"

namespace monitor {

class WepPage : public QObject {
public:
    WepPage(QWidget *form, WLAN_Profile_Ex &workProfile, WepKeyLibrary &keyLibrary);

    void LayoutWepPage();
    void ShowWepControls(bool show);
    void ApplyWepPageState();
    void CollectWepPage();
    void GenerateWepKeys();

    void WEPSet_WEPChange();
    void WEPSet_PassphraseChange();
    void WEPSet_KeyIndexChange();
    void WEPSet_SecurityChange();

    // Starts the page for a profile: the kind and pass phrase stored with it (none: new).
    void SetStoredPassPhrase(const WLAN_Pass_Phrase &stored);
    // Why Next may not leave the page (a WPA pass phrase that is typed but not valid).
    std::optional<std::string> PassPhraseRefusal() const;
    // The WPA choice and its pass phrase after CollectWepPage (Security 0: None or WEP).
    const WLAN_Pass_Phrase &passPhrase() const { return passPhrase_; }

    // The Tab order of the WEP controls: level, pass phrase, key, key index.
    std::vector<QWidget *> readingOrder() const
    {
        return {WEPSet_WEP, WEPSet_Passphrase, WEPSet_WEPKey1, WEPSet_KeyIndex};
    }

    QComboBox *WEPSet_Security, *WEPSet_WEP, *WEPSet_KeyIndex;
    QLineEdit *WEPSet_Passphrase, *WEPSet_WEPKey1;
    QFrame *WpaSet_Panel, *WpaSet_HintCover;
    QLineEdit *WpaSet_PassPhrase;
    QCheckBox *WpaSet_Show;
    QLabel *WpaSet_Caption, *WpaSet_Rule;

private:
    void setKeyText(const std::string &digits);
    // The WEP controls for WEP, the pass-phrase panel for the other choices.
    void applySecurityChoice();
    uint8_t chosenSecurity() const;

    WLAN_Profile_Ex &work_;
    WepKeyLibrary &keyLibrary_;
    bool filling_ = false; // selections set by the program run no change handler
    WLAN_Pass_Phrase passPhrase_{};
};

} // namespace monitor
