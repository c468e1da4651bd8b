// The few message boxes the monitor shows go through one replaceable function, so
// tests can see them without a modal dialog.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace monitor {

enum class MessageIcon { Error, Warning, Question, Information };

using MessageBoxFunction = std::function<void(const QString &text, const QString &caption, MessageIcon icon)>;

// Shows the message through the installed function (by default a modal QMessageBox).
void ShowMessage(const QString &text, const QString &caption, MessageIcon icon);
// Installs a function; an empty one restores the dialog.
void SetMessageBoxFunction(MessageBoxFunction function);

// A Yes/No question box owned by `owner` (its dialog, shown over it, also while no window
// of the program is active); true for Yes.
bool AskYesNo(QWidget *owner, const QString &text, const QString &caption);

} // namespace monitor
