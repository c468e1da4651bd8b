// The modal prompt for the pass phrase of a WPA2- or WPA3-Personal network: one masked
// field with "Show", OK only while the text is valid for the network's kind, Return
// for OK, Escape and closing for Cancel. The look is the WEP prompt's.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

namespace monitor {

class PassPhrasePrompt : public QDialog {
    Q_OBJECT
public:
    explicit PassPhrasePrompt(QWidget *owner);

    // Shows the prompt for a network; the pass phrase on OK, nothing otherwise.
    std::optional<std::string> Ask(const std::string &networkName, uint8_t security);

    QLabel *PassPhrase_Title;
    QLabel *PassPhrase_Network;
    QLineEdit *PassPhrase_Edit;
    QCheckBox *PassPhrase_Show;
    QLabel *PassPhrase_Hint;
    QLabel *PassPhrase_Problem;
    QPushButton *PassPhrase_OKBtn;
    QPushButton *PassPhrase_CancelBtn;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PassPhrase_EditChange();

    uint8_t security_ = 0;
};

} // namespace monitor
