#include "profiles/profile_transfer.h"

#include <QTreeWidget>

#include "core/main_form.h"
#include "core/message_box.h"
#include "profiles/record_text.h"
#include "profiles/wizard.h"
#include "profiles/wizard_dialogs.h"

namespace monitor {
namespace {

void ShowError(const std::string &text)
{
    ShowMessage(QString::fromStdString(text), "Error", MessageIcon::Warning);
}

} // namespace

ProfileTransfer::ProfileTransfer(TMainFrm &form, Wizard &wizard) : form_(form), wizard_(wizard)
{
    QObject::connect(form.c.ProfileSet_ExportBtn, &QPushButton::clicked, &form,
                     [this] { ProfileSet_ExportBtnClick(); });
    QObject::connect(form.c.ProfileSet_ImportBtn, &QPushButton::clicked, &form,
                     [this] { ProfileSet_ImportBtnClick(); });
}

ProfileFileKey ProfileTransfer::profileFileKey() const
{
    const ProfileFileKeySetting setting = ReadProfileFileKey(form_.state.configPath);
    if (!setting.error.empty())
        ShowError(setting.error);
    return setting.key;
}

void ProfileTransfer::ProfileSet_ExportBtnClick()
{
    QTreeWidget *list = form_.c.Profile_LstV_Profile1;
    QTreeWidgetItem *focused = list->currentItem();
    if (list->topLevelItemCount() == 0 || !focused)
        return;
    const std::string name = focused->text(0).toStdString();
    const std::optional<QString> chosen = AskFileName(
        FileDialogKind::Save, QString::fromStdString(ExportFileNameProposal(name)), kCfgDialogFilter);
    if (!chosen)
        return;
    WLAN_Profile_Ex profile{};
    CopyToField(profile.Profile.cProfileName, name);
    if (form_.adapter.bound())
        form_.adapter.api().WLAN_Read_Setting_From_ProfileRegistry_Ex(&profile);
    const std::string error =
        ExportProfile(CfgFileName(chosen->toStdString()), profile, profileFileKey(), RandomIvByteSource());
    if (!error.empty())
        ShowError(error);
}

void ProfileTransfer::ProfileSet_ImportBtnClick()
{
    const std::optional<QString> chosen = AskFileName(FileDialogKind::Open, kImportInitialFileName, kCfgDialogFilter);
    if (!chosen)
        return;
    QTreeWidget *list = form_.c.Profile_LstV_Profile1;
    std::vector<std::string> rowNames;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rowNames.push_back(list->topLevelItem(i)->text(0).toStdString());
    const ImportedProfile imported = ImportProfile(CfgFileName(chosen->toStdString()), profileFileKey(), rowNames);
    if (!imported.error.empty()) {
        ShowError(imported.error);
        return;
    }
    form_.state.workProfile = imported.profile;
    wizard_.addToList = false;
    wizard_.Profile_Modified();
}

} // namespace monitor
