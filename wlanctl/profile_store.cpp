#include "profile_store.h"

#include "commands.h"
#include "failure.h"
#include "rules/profile_list_text.h"
#include "registry_store.h"
#include "rules/record_text.h"

namespace wlanctl {
namespace {

constexpr size_t kListBuffer = 1024;

} // namespace

std::string ReadProfileListText(Session &session)
{
    // Zero-filled, so the text is empty if the library writes nothing.
    char buffer[kListBuffer] = {};
    session.Adapter().WLAN_Read_ProfileList(buffer);
    return monitor::TextOfField(buffer);
}

std::vector<std::string> ProfileRowNames(Session &session)
{
    return monitor::ProfileListViewNames(ReadProfileListText(session));
}

std::string ListedRowName(Session &session, const std::string &name)
{
    const std::optional<std::string> row = monitor::ListedProfileName(ProfileRowNames(session), name);
    if (!row)
        Fail("no profile named \"" + Shown(name) + "\"");
    return *row;
}

WLAN_Profile_Ex ReadProfile(Session &session, const std::string &rowName)
{
    // Zeroed first, so fields the library does not fill read as zero.
    WLAN_Profile_Ex profile{};
    monitor::CopyToField(profile.Profile.cProfileName, rowName);
    session.Adapter().WLAN_Read_Setting_From_ProfileRegistry_Ex(&profile);
    return profile;
}

void FailStoreWrite(const std::string &what)
{
    const std::string cause = wlanreg::Store::process().lastFailure();
    Fail(what + ": " + (cause.empty() ? "the registry store refused the write" : cause));
}

monitor::ProfileListUpdate ChangeProfileList(Session &session, const std::string &what,
                                             const monitor::ProfileListChange &change)
{
    monitor::ProfileListUpdate update = monitor::UpdateProfileList(session.Adapter(), change);
    if (!update.stored)
        FailStoreWrite(what);
    return update;
}

void AddToProfileList(Session &session, const std::string &name)
{
    std::string refusal;
    ChangeProfileList(session, "profile \"" + Shown(name) + "\" could not be added to the list",
                      [&](const std::string &stored) -> std::optional<std::string> {
                          const std::vector<std::string> rows = monitor::ProfileListViewNames(stored);
                          if (monitor::ListedProfileName(rows, name))
                              return std::nullopt;
                          refusal = monitor::ProfileNameRefusal(rows, name);
                          if (!refusal.empty())
                              return std::nullopt;
                          return monitor::ProfileListTextAfterAdding(rows, name);
                      });
    if (!refusal.empty())
        Fail(refusal);
}

} // namespace wlanctl
