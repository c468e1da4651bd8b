// The profile screens' questions and input dialogs go through replaceable functions,
// so tests can answer them without a modal dialog.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace monitor {

// Yes/No question (question icon); true for Yes.
using QuestionFunction = std::function<bool(const QString &text, const QString &caption)>;
// One-line text input; nothing when the user cancels.
using TextInputFunction =
    std::function<std::optional<QString>(const QString &caption, const QString &prompt, int maxLength)>;

// A file dialog: the chosen path, nothing when cancelled; `proposal` is the preset path
// (the folder it opens in and the file name).
enum class FileDialogKind { Open, Save };
using FileNameFunction =
    std::function<std::optional<QString>(FileDialogKind kind, const QString &proposal, const QString &filter)>;

bool AskYesNo(const QString &text, const QString &caption);
std::optional<QString> AskText(const QString &caption, const QString &prompt, int maxLength);
std::optional<QString> AskFileName(FileDialogKind kind, const QString &proposal, const QString &filter);

// An empty function restores the dialog.
void SetQuestionFunction(QuestionFunction function);
void SetTextInputFunction(TextInputFunction function);
void SetFileNameFunction(FileNameFunction function);

} // namespace monitor
