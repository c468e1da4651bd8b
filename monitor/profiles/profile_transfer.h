// Export and import of profile files from the Profiles page: the file dialogs, the
// profile-file key from WLAN.INI, and the store step for an imported profile.
#pragma once

#include "profiles/profile_file.h"

namespace monitor {

class TMainFrm;
class Wizard;

class ProfileTransfer {
public:
    ProfileTransfer(TMainFrm &form, Wizard &wizard);

    void ProfileSet_ExportBtnClick();
    void ProfileSet_ImportBtnClick();

private:
    // The key of [ProfileFile] Key; a malformed setting is reported and the default used.
    ProfileFileKey profileFileKey() const;

    TMainFrm &form_;
    Wizard &wizard_;
};

} // namespace monitor
