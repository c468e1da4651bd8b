// wlanctl default: the first run's default profile: "Default" built from WLAN.INI's
// DefaultSetting and stored first in the list, then made the driver's settings and the
// card restarted to join with them.
#include "commands.h"
#include "failure.h"
#include "profile_store.h"
#include "rules/default_profile.h"
#include "rules/profile_list_text.h"
#include "rules/record_text.h"

namespace wlanctl {

Document RunDefault(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 0, "");
    const monitor::AdapterEntryPoints &api = session.Adapter();
    WLAN_Profile_Ex &work = session.state.workProfile;
    monitor::CopyToField(work.Profile.cProfileName, monitor::kDefaultProfileName);
    monitor::FillDefaultProfile(work, session.state, true);
    const std::string text = monitor::DefaultWriteListText(ReadProfileListText(session), monitor::kDefaultProfileName);
    if (!monitor::FitsProfileListReadLimit(text))
        Fail("the profile list would grow past what the library reads back; delete a profile first");
    api.WLAN_Write_Setting_To_ProfileRegistry_Ex(&work);
    api.WLAN_Write_ProfileList(text.c_str());

    WLAN_Profile_Ex stored = ReadProfile(session, monitor::kDefaultProfileName);
    monitor::CopyToField(stored.Profile.cProfileSelectedName, monitor::kDefaultProfileName);
    const WLAN_Profile settings = stored.Profile;
    api.WLAN_Write_Setting_To_DriverRegistry(&settings);
    const monitor::NicEntryPoints &nic = session.Nic();
    if (nic.NIC_PropertyChange)
        nic.NIC_PropertyChange(session.CurrentNic());
    return Document{{"result", "applied"}, {"profile", monitor::kDefaultProfileName}};
}

} // namespace wlanctl
