// wlanctl profile: the Profiles page's list, labels, Connect and Delete, and its
// export and import of .cfg files.
#include <filesystem>
#include <map>
#include <system_error>

#include "card_restart.h"
#include "commands.h"
#include "rules/security_kinds.h"
#include "secrets.h"
#include "failure.h"
#include "link_wait.h"
#include "profile_add.h"
#include "profile_file_key.h"
#include "profile_store.h"
#include "rules/connect_record.h"
#include "rules/profile_file.h"
#include "rules/profile_list_text.h"
#include "rules/profile_tcpip.h"
#include "rules/record_text.h"
#include "rules/survey_text.h"
#include "rules/wep_keys.h"
#include "rules/wizard_rules.h"
#include "terminal_text.h"

namespace wlanctl {
namespace {

std::string NetworkOf(const WLAN_Profile &profile)
{
    return Shown(monitor::SsidText(profile.Config.SSID, profile.Config.SSID_length));
}

Document List(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 1, "");
    Document profiles = Document::array();
    Document names = Document::array();
    for (const std::string &name : ProfileRowNames(session)) {
        names.push_back(Shown(name));
        WLAN_Profile profile{};
        monitor::CopyToField(profile.cProfileName, name);
        session.Adapter().WLAN_Read_Setting_From_ProfileRegistry(&profile);
        profiles.push_back({{"name", Shown(name)}, {"network", NetworkOf(profile)}});
    }
    if (line.has("--names"))
        return Document{{"names", names}};
    return Document{{"profiles", profiles}};
}

Document Show(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 2, "the profile's name");
    const std::string name = ListedRowName(session, line.positional[1]);
    const WLAN_Profile_Ex profile = ReadProfile(session, name);
    const WLAN_Info &config = profile.Profile.Config;
    // What joining applies, as the Profiles page says it: DNS servers go with DHCP too.
    const monitor::ProfileTcpIp tcpip = monitor::AppliedTcpIp(profile);
    const auto server = [&tcpip](size_t i) { return i < tcpip.dnsServers.size() ? tcpip.dnsServers[i] : ""; };
    // A level is named by its key and the 24-bit initialisation vector: 5 bytes, 64 bits.
    const int keyBytes = monitor::WepKeyLength(profile.Profile.Wep.EncryptionLevel);
    return Document{
        {"name", Shown(name)},
        {"network", NetworkOf(profile.Profile)},
        {"wireless_type", monitor::ProfileWirelessTypeText(config.NetBand)},
        {"network_type", monitor::ProfileNetworkTypeText(config.OperatingModeID)},
        {"tx_rate", monitor::kProfileTxRateText},
        {"channel", monitor::ProfileChannelIsAuto(config) ? Document() : Document(static_cast<int>(config.Channel))},
        {"wep_bits", keyBytes > 0 ? 8 * (keyBytes + 3) : 0},
        {"tcpip", !tcpip.applied ? "unchanged"
                  : tcpip.dhcp   ? "dhcp"
                                 : "static"},
        {"dhcp", tcpip.applied && tcpip.dhcp},
        {"ip_address", Shown(tcpip.address)},
        {"subnet_mask", Shown(tcpip.mask)},
        {"gateway", Shown(tcpip.gateway)},
        {"dns", Shown(server(0))},
        {"dns2", Shown(server(1))}};
}

// The Profiles page's Connect: the profile becomes the driver's settings, its TCP/IP
// settings go to the card, which restarts and joins.
Document Activate(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 2, "the profile's name");
    const int seconds = WaitSeconds(line);
    session.Adapter();
    const std::string name = ListedRowName(session, line.positional[1]);
    WLAN_Profile_Ex record = ReadProfile(session, name);
    monitor::CopyToField(record.Profile.cProfileSelectedName, name);
    const monitor::AdapterEntryPoints &api = session.Adapter();
    WLAN_Pass_Phrase passPhrase{};
    passPhrase.cbSize = sizeof passPhrase;
    if (api.WLAN_Read_Pass_Phrase_From_Registry)
        api.WLAN_Read_Pass_Phrase_From_Registry(name.c_str(), &passPhrase);
    // A WPA profile saved without its pass phrase asks for it, as the window does.
    if (monitor::UsesPassPhrase(passPhrase.Security) && passPhrase.Length == 0) {
        const std::optional<std::string> given = line.value("--passphrase");
        if (!given)
            UsageFail("profile \"" + Shown(name) + "\" has no pass phrase stored: give --passphrase TEXT|-");
        std::string text = SecretValue("--passphrase", *given);
        if (const std::optional<std::string> problem = monitor::PassPhraseProblem(text, passPhrase.Security))
            UsageFail("--passphrase: " + *problem);
        passPhrase = monitor::MakePassPhrase(passPhrase.Security, text);
        explicit_bzero(text.data(), text.size());
    }
    if (!api.WLAN_Write_Setting_To_DriverRegistry(&record.Profile)) {
        explicit_bzero(&passPhrase, sizeof passPhrase);
        FailStoreWrite("profile \"" + Shown(name) + "\" could not be made the driver's settings");
    }
    // After the WEP write, which removed the driver key's pass phrase.
    if (monitor::UsesPassPhrase(passPhrase.Security) && api.WLAN_Write_Pass_Phrase_To_Registry)
        api.WLAN_Write_Pass_Phrase_To_Registry(nullptr, &passPhrase);
    explicit_bzero(&passPhrase, sizeof passPhrase);
    monitor::HeldTcpIp held;
    if (record.SetIP == 1)
        held.Store(monitor::ProfileTcpIpRecord(record, session.mac));
    ApplyTcpIpAndRestart(session, held.Take());
    const std::string network = monitor::SsidText(record.Profile.Config.SSID, record.Profile.Config.SSID_length);
    const LinkOutcome outcome = WaitForLink(session, network, seconds);
    const std::optional<WLAN_Info> &link = outcome.link;
    if (!link)
        Fail("profile \"" + Shown(name) + "\": " + NoLinkMessage("\"" + Shown(network) + "\"", outcome, seconds));
    return Document{{"result", "connected"},
                    {"profile", Shown(name)},
                    {"network", Shown(monitor::SsidText(link->SSID, link->SSID_length))}};
}

Document Delete(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 2, "the profile's name");
    const std::string name = ListedRowName(session, line.positional[1]);
    if (name == monitor::kDefaultProfileName)
        Fail("the \"Default\" profile cannot be deleted");
    ChangeProfileList(session, "profile \"" + Shown(name) + "\" could not be deleted",
                      [&](const std::string &stored) { return monitor::ProfileListTextAfterRemoving(stored, name); });
    return Document{{"result", "deleted"}, {"profile", Shown(name)}};
}

Document Export(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 3, "the profile's name and the file");
    const std::string name = ListedRowName(session, line.positional[1]);
    const std::string &path = line.positional[2];
    std::error_code unknown; // then the export says what keeps it from writing
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, unknown).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none &&
        !line.has("--force"))
        Fail("\"" + path + "\" exists: give --force to overwrite it");
    const WLAN_Profile_Ex profile = ReadProfile(session, name);
    const monitor::AdapterEntryPoints &api = session.Adapter();
    WLAN_Pass_Phrase passPhrase{};
    passPhrase.cbSize = sizeof passPhrase;
    if (api.WLAN_Read_Pass_Phrase_From_Registry)
        api.WLAN_Read_Pass_Phrase_From_Registry(name.c_str(), &passPhrase);
    const std::string error =
        monitor::ExportProfile(path, profile, ProfileFileKey(session), monitor::RandomIvByteSource(), passPhrase);
    explicit_bzero(&passPhrase, sizeof passPhrase);
    if (!error.empty())
        Fail(error);
    return Document{{"result", "exported"}, {"profile", Shown(name)}, {"file", wlanfiles::Utf8WithEscapes(path)}};
}

// The window's import: the file's profile stored under its name (the stored spelling
// when it replaces one), the name added to the list when it is new.
Document Import(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 2, "the file");
    const std::vector<std::string> names = ProfileRowNames(session);
    monitor::ImportedProfile imported = monitor::ImportProfile(line.positional[1], ProfileFileKey(session), names);
    if (!imported.error.empty())
        Fail(imported.error);
    WLAN_Profile &profile = imported.profile.Profile;
    std::string name = monitor::TextOfField(profile.cProfileName);
    if (const std::optional<std::string> stored = monitor::ListedProfileName(names, name)) {
        if (!line.has("--replace"))
            Fail("a profile named \"" + Shown(*stored) + "\" exists: give --replace to replace it");
        name = *stored;
        monitor::CopyToField(profile.cProfileName, name);
        monitor::CopyToField(profile.cProfileSelectedName, name);
    } else if (const std::string refusal = monitor::ProfileNameRefusal(names, name); !refusal.empty()) {
        Fail(refusal);
    }
    const monitor::AdapterEntryPoints &api = session.Adapter();
    if (!api.WLAN_Write_Setting_To_ProfileRegistry_Ex(&imported.profile))
        FailStoreWrite("profile \"" + Shown(name) + "\" could not be stored");
    if (imported.passPhrase.Security != WLAN_SECURITY_OPEN && api.WLAN_Write_Pass_Phrase_To_Registry)
        api.WLAN_Write_Pass_Phrase_To_Registry(name.c_str(), &imported.passPhrase);
    explicit_bzero(&imported.passPhrase, sizeof imported.passPhrase);
    AddToProfileList(session, name);
    return Document{{"result", "imported"}, {"profile", Shown(name)}};
}

} // namespace

Document RunProfile(const CommandLine &line, Session &session)
{
    using Action = Document (*)(const CommandLine &, Session &);
    static const std::map<std::string, Action> actions = {
        {"list", List},     {"show", Show},     {"activate", Activate}, {"delete", Delete},
        {"export", Export}, {"import", Import}, {"add", AddProfile}};
    if (line.positional.empty())
        UsageFail("missing the action: list, show, add, activate, delete, export or import");
    const auto action = actions.find(line.positional[0]);
    if (action == actions.end())
        UsageFail("unknown profile action \"" + line.positional[0] + "\"");
    return action->second(line, session);
}

} // namespace wlanctl
