#include "profiles/wizard_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace monitor {
namespace {

// The function-local static is built on first use, so a replacement can be set even during static
// initialization; the reference lets the setter assign it.
QuestionFunction &Question()
{
    static QuestionFunction function;
    return function;
}

TextInputFunction &TextInput()
{
    static TextInputFunction function;
    return function;
}

FileNameFunction &FileName()
{
    static FileNameFunction function;
    return function;
}

} // namespace

bool AskYesNo(const QString &text, const QString &caption)
{
    if (Question())
        return Question()(text, caption);
    // Any result other than Yes counts as No.
    return QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> AskText(const QString &caption, const QString &prompt, int maxLength)
{
    if (TextInput())
        return TextInput()(caption, prompt, maxLength);
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // QInputDialog has no length property, so the limit goes on its inner line edit.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepting an empty field returns an empty string, which differs from cancelling.
    return dialog.textValue();
}

std::optional<QString> AskFileName(FileDialogKind kind, const QString &proposal, const QString &filter)
{
    if (FileName())
        return FileName()(kind, proposal, filter);
    QFileDialog dialog(nullptr, QString(), proposal, filter);
    dialog.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name typed without its extension is completed by the caller, not refused here.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The export updates the chosen file's profile keys and keeps its other content (the
    // new text replaces the file in one rename): nothing to confirm.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void SetQuestionFunction(QuestionFunction function) { Question() = std::move(function); }
void SetTextInputFunction(TextInputFunction function) { TextInput() = std::move(function); }
void SetFileNameFunction(FileNameFunction function) { FileName() = std::move(function); }

} // namespace monitor
