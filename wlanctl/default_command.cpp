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
    const std::string tooLong = "the profile list would grow past what the library reads back; delete a profile first";
    if (!monitor::FitsProfileListReadLimit(
            monitor::DefaultWriteListText(ReadProfileListText(session), monitor::kDefaultProfileName)))
        Fail(tooLong);
    if (!api.WLAN_Write_Setting_To_ProfileRegistry_Ex(&work))
        FailStoreWrite("the \"Default\" profile could not be stored");
    bool fits = true;
    ChangeProfileList(session, "the \"Default\" profile could not be put first in the list",
                      [&](const std::string &stored) -> std::optional<std::string> {
                          std::string text = monitor::DefaultWriteListText(stored, monitor::kDefaultProfileName);
                          fits = monitor::FitsProfileListReadLimit(text);
                          return fits ? std::optional(std::move(text)) : std::nullopt;
                      });
    if (!fits)
        Fail(tooLong);

    WLAN_Profile_Ex stored = ReadProfile(session, monitor::kDefaultProfileName);
    monitor::CopyToField(stored.Profile.cProfileSelectedName, monitor::kDefaultProfileName);
    const WLAN_Profile settings = stored.Profile;
    if (!api.WLAN_Write_Setting_To_DriverRegistry(&settings))
        FailStoreWrite("the \"Default\" profile could not be made the driver's settings");
    const monitor::NicEntryPoints &nic = session.Nic();
    if (nic.NIC_PropertyChange)
        nic.NIC_PropertyChange(session.CurrentNic());
    return Document{{"result", "applied"}, {"profile", monitor::kDefaultProfileName}};
}

} // namespace wlanctl
