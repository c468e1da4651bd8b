// TSiteSurveyWEPFrm: the modal prompt for the key of a network that requires WEP,
// typed as hex digit pairs or generated from a pass phrase by the key library.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <string>
#include <vector>

#include "profiles/wep_key_library.h"
#include "rules/wep_prompt_rules.h"
#include "ui/skin.h"

namespace monitor {

class TSiteSurveyWEPFrm : public QDialog {
    Q_OBJECT
public:
    // keyFolders: where the key library is looked for, asked at its first use.
    TSiteSurveyWEPFrm(QWidget *owner, WepKeyLibrary::Folders keyFolders);

    // The caller's part before showing: the level list for the network's band letter.
    void SetLevelItems(const std::string &bandLetter);

    void FormActivate();
    void ApplyKeyMask();
    void WEPSet_WEPChange();
    void eChange();
    void GenKeyFromPassphrase();
    void WEP_OKBtnClick();
    void WEP_CancelBtnClick();

    // Closing the prompt any way but OK counts as Cancel.
    void done(int code) override;

    // Kept between uses: the flag and the settings of the last OK or Cancel.
    WepPromptResult result;

    QFrame *Panel1;
    QComboBox *WEPSet_WEP;
    QLineEdit *WEPSet_Passphrase;
    QLineEdit *WEPSet_WEPKey1;
    QPushButton *WEP_OKBtn;
    QPushButton *WEP_CancelBtn;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void placeControls();

    SkinBackdrop *background_;
    QPoint dragOffset_;
    WepKeyLibrary keys_;
};

} // namespace monitor
