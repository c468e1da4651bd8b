// The WEP key field of the wizard's WEP page and of the WEP prompt: hex digit pairs
// shown in upper case, nothing else typed, and a click selects the whole key.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace monitor {

// Enabled and white, or disabled in the button-face colour.
void SetFieldEditable(QWidget *field, bool enabled);

// The key field's input mask for an encryption level; empty for a level without a key.
QString WepKeyFieldMask(int level);

// Installed on a key field: drops every typed character but hex digits and backspace,
// and selects the whole key after a click.
class WepKeyFieldFilter : public QObject {
public:
    explicit WepKeyFieldFilter(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field_;
};

} // namespace monitor
