// Export and import of profile files from the Profiles page: the file dialogs, the
// profile-file key from WLAN.INI, and the store step for an imported profile.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "profiles/wizard_dialogs.h"
#include "rules/profile_file.h"

namespace monitor {

struct MonitorContext;
class ProfileListPage;
class Wizard;

class ProfileTransfer {
public:
    ProfileTransfer(MonitorContext &ctx, Wizard &wizard, ProfileListPage &list);

    void ProfileSet_ExportBtnClick();
    void ProfileSet_ImportBtnClick();

private:
    // The key of [ProfileFile] Key; a malformed setting is reported and the default used.
    ProfileFileKey profileFileKey() const;
    // The file dialogs start in the folder last used, else the home folder.
    QString startPath(const QString &fileName) const;
    // The chosen file, ".cfg" appended unless the name holds it; nothing when cancelled.
    std::optional<std::string> askFile(FileDialogKind kind, const QString &fileName);

    MonitorContext &ctx_;
    Wizard &wizard_;
    ProfileListPage &list_;
    QString lastFolder_;
};

} // namespace monitor
