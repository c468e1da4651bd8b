#include "base/message_box.h"

#include <QMessageBox>

namespace monitor {
namespace {

MessageBoxFunction &Installed()
{
    // Created on first use and shared by both public functions; it starts empty, which ShowMessage
    // tests as false.
    static MessageBoxFunction function;
    return function;
}

QMessageBox::Icon DialogIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        break;
    }
    // Information arrives here through its break.
    return QMessageBox::Information;
}

} // namespace

void ShowMessage(const QString &text, const QString &caption, MessageIcon icon)
{
    if (Installed()) {
        Installed()(text, caption, icon);
        return;
    }
    QMessageBox box(DialogIcon(icon), caption, text, QMessageBox::Ok);
    // exec() returns only once the user has closed the box.
    box.exec();
}

void SetMessageBoxFunction(MessageBoxFunction function) { Installed() = std::move(function); }

bool AskYesNo(QWidget *owner, const QString &text, const QString &caption)
{
    return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace monitor
