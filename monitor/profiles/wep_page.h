// Wizard page 8: the encryption level, a pass phrase or a typed hex key, and the key
// index. The rules are in wep_keys.h; this class applies them to its four controls.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>

#include "profiles/wep_key_library.h"
#include "wlan_records.h"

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

    QComboBox *WEPSet_WEP, *WEPSet_KeyIndex;
    QLineEdit *WEPSet_Passphrase, *WEPSet_WEPKey1;

private:
    void setKeyText(const std::string &digits);

    WLAN_Profile_Ex &work_;
    WepKeyLibrary &keyLibrary_;
    bool filling_ = false; // selections set by the program run no change handler
};

} // namespace monitor
