#include "profiles/profile_transfer.h"

#include <QDir>
#include <QFileInfo>

#include "base/message_box.h"
#include "base/record_text_qt.h"
#include "profiles/profile_list_page.h"
#include "profiles/wizard.h"
#include "profiles/wizard_dialogs.h"
#include "rules/profile_list_text.h"
#include "rules/record_text.h"
#include "ui/monitor_context.h"

namespace monitor {
namespace {

void ShowError(const std::string &text) { ShowMessage(QString::fromStdString(text), "Error", MessageIcon::Warning); }

} // namespace

ProfileTransfer::ProfileTransfer(MonitorContext &ctx, Wizard &wizard, ProfileListPage &list)
    : ctx_(ctx),
      wizard_(wizard),
      list_(list)
{
    QObject::connect(ctx.c.ProfileSet_ExportBtn, &QPushButton::clicked, &ctx.window,
                     [this] { ProfileSet_ExportBtnClick(); });
    QObject::connect(ctx.c.ProfileSet_ImportBtn, &QPushButton::clicked, &ctx.window,
                     [this] { ProfileSet_ImportBtnClick(); });
}

ProfileFileKey ProfileTransfer::profileFileKey() const
{
    // Read again on every call, so a key changed in the configuration file counts from the next
    // export or import.
    const ProfileFileKeySetting setting = ReadProfileFileKey(ctx_.state.configPath);
    if (!setting.error.empty())
        ShowError(setting.error);
    return setting.key;
}

QString ProfileTransfer::startPath(const QString &fileName) const
{
    return QDir(lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_).filePath(fileName);
}

std::optional<std::string> ProfileTransfer::askFile(FileDialogKind kind, const QString &fileName)
{
    const std::optional<QString> chosen = AskFileName(kind, startPath(fileName), kCfgDialogFilter);
    if (!chosen)
        return std::nullopt;
    // Remembered only after a file was chosen, and used by export and import alike: a cancelled
    // dialog leaves the start folder as it was.
    lastFolder_ = QFileInfo(*chosen).absolutePath();
    return CfgFileName(QFile::encodeName(*chosen).toStdString());
}

void ProfileTransfer::ProfileSet_ExportBtnClick()
{
    const std::optional<std::string> focused = list_.FocusedName();
    if (!focused)
        return;
    const std::string &name = *focused;
    const std::optional<std::string> path = askFile(FileDialogKind::Save, ShownText(ExportFileNameProposal(name)));
    if (!path)
        return;
    WLAN_Profile_Ex profile{};
    CopyToField(profile.Profile.cProfileName, name);
    WLAN_Pass_Phrase passPhrase{};
    if (ctx_.adapter.bound()) {
        ctx_.adapter.readProfile(profile);
        ctx_.adapter.readPassPhrase(name, passPhrase);
    }
    const std::string error = ExportProfile(*path, profile, profileFileKey(), RandomIvByteSource(), passPhrase);
    explicit_bzero(&passPhrase, sizeof passPhrase);
    if (!error.empty())
        ShowError(error);
}

void ProfileTransfer::ProfileSet_ImportBtnClick()
{
    const std::optional<std::string> path = askFile(FileDialogKind::Open, kImportInitialFileName);
    if (!path)
        return;
    const std::vector<std::string> rowNames = list_.RowNames();
    ImportedProfile imported = ImportProfile(*path, profileFileKey(), rowNames);
    if (!imported.error.empty()) {
        ShowError(imported.error);
        return;
    }
    WLAN_Profile &profile = imported.profile.Profile;
    wizard_.replaceWithoutAsking.clear();
    if (const std::optional<std::string> stored = ListedProfileName(rowNames, TextOfField(profile.cProfileName))) {
        if (!AskYesNo(QString::fromStdString(ShownTextUtf8(ReplaceProfileQuestion(*stored))), kReplaceProfileCaption))
            return;
        // The stored spelling, so the list keeps one name for the one profile.
        CopyToField(profile.cProfileName, *stored);
        CopyToField(profile.cProfileSelectedName, *stored);
        wizard_.replaceWithoutAsking = *stored;
    }
    ctx_.state.workProfile = imported.profile;
    wizard_.addToList = false;
    wizard_.Profile_Modified();
    // After the profile's WEP write, which removes any pass phrase stored before.
    if (imported.passPhrase.Security != WLAN_SECURITY_OPEN)
        ctx_.adapter.writePassPhrase(TextOfField(profile.cProfileName), imported.passPhrase);
    explicit_bzero(&imported.passPhrase, sizeof imported.passPhrase);
}

} // namespace monitor
