// The wizard's pages as options: the name (its rules), the network name (infrastructure,
// both bands), the security page (none, WEP as the WEP page takes it, or a WPA2/WPA3 pass
// phrase) and the TCP/IP page (DHCP or a static address checked as Next checks it).
#include "profile_add.h"

#include <sstream>

#include "failure.h"
#include "profile_store.h"
#include "rules/ip_address.h"
#include "rules/profile_list_text.h"
#include "rules/record_text.h"
#include "rules/security_kinds.h"
#include "rules/survey_rows.h"
#include "rules/survey_text.h"
#include "rules/wizard_rules.h"
#include "secrets.h"
#include "wep_choice.h"

namespace wlanctl {
namespace {

std::array<std::string, 4> Octets(const std::string &option, const std::string &dotted)
{
    std::array<std::string, 4> octets;
    std::istringstream in(dotted);
    size_t count = 0;
    for (std::string part; std::getline(in, part, '.');) {
        if (count == octets.size() || part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            UsageFail(option + " takes a dotted address A.B.C.D, not \"" + dotted + "\"");
        octets[count++] = part;
    }
    if (count != octets.size())
        UsageFail(option + " takes a dotted address A.B.C.D, not \"" + dotted + "\"");
    return octets;
}

void CollectTcpIp(const CommandLine &line, WLAN_Profile_Ex &profile)
{
    const bool staticAddress = line.has("--ip") || line.has("--mask");
    if (line.has("--dhcp") && staticAddress)
        UsageFail("give --dhcp or --ip and --mask, not both");
    if (!staticAddress) {
        monitor::CollectTcpIpPage(profile, true, monitor::AddressFieldTexts{});
        return;
    }
    if (!line.has("--ip") || !line.has("--mask"))
        UsageFail("a static address needs --ip and --mask");
    monitor::AddressFieldTexts fields; // every text empty
    const char *options[] = {"--ip", "--mask", "--gateway"};
    for (size_t i = 0; i < std::size(options); ++i)
        if (const std::optional<std::string> value = line.value(options[i]))
            fields[i] = Octets(options[i], *value);
    if (const std::optional<std::string> dns = line.value("--dns")) {
        const size_t comma = dns->find(',');
        fields[3] = Octets("--dns", dns->substr(0, comma));
        if (comma != std::string::npos)
            fields[4] = Octets("--dns", dns->substr(comma + 1));
    }
    if (const std::vector<std::string> messages = monitor::ValidateTcpIpPage(fields); !messages.empty())
        UsageFail(messages.front());
    monitor::CollectTcpIpPage(profile, false, fields);
}

// The security page; the pass phrase of a WPA kind (none for the other choices).
WLAN_Pass_Phrase CollectSecurity(const CommandLine &line, Session &session, WLAN_Profile_Ex &profile)
{
    const std::string word = line.value("--security").value_or("none");
    const std::optional<uint8_t> kind = monitor::SecurityOfWord(word);
    if (!kind || (*kind != WLAN_SECURITY_OPEN && *kind != WLAN_SECURITY_WEP && !monitor::UsesPassPhrase(*kind)) ||
        word != monitor::SecurityOptionWord(*kind))
        UsageFail("--security takes none, wep, wpa2, wpa3 or wpa2+wpa3, not \"" + word + "\"");
    profile.Profile.Wep = WLAN_Wep_Info{};
    if (*kind == WLAN_SECURITY_OPEN) {
        if (line.has("--key") || line.has("--passphrase"))
            UsageFail("--security none takes no key");
        return monitor::MakePassPhrase(WLAN_SECURITY_OPEN, "");
    }
    if (*kind == WLAN_SECURITY_WEP) {
        monitor::SurveyRow row; // the wizard offers every level on both bands
        row.caption = monitor::SsidText(profile.Profile.Config.SSID, profile.Profile.Config.SSID_length);
        row.subItems[monitor::SURVEY_COL_BAND] = "A";
        profile.Profile.Wep = ChooseWep(line, row, session);
        return monitor::MakePassPhrase(WLAN_SECURITY_OPEN, "");
    }
    if (line.has("--key") || line.has("--level") || line.has("--key-index"))
        UsageFail("--security " + word + " takes --passphrase (no --key, --level or --key-index)");
    // Without one the profile asks for it when it is activated, as the wizard's empty field.
    std::string text = line.value("--passphrase") ? SecretValue("--passphrase", *line.value("--passphrase")) : "";
    if (!text.empty())
        if (const std::optional<std::string> problem = monitor::PassPhraseProblem(text, *kind))
            UsageFail("--passphrase: " + *problem);
    const WLAN_Pass_Phrase passPhrase = monitor::MakePassPhrase(*kind, text);
    explicit_bzero(text.data(), text.size());
    return passPhrase;
}

} // namespace

Document AddProfile(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 2, "the profile's name");
    if (line.positional.size() < 2)
        UsageFail("profile add needs the profile's name");
    const std::string &name = line.positional[1];
    const std::optional<std::string> ssid = line.value("--ssid");
    if (!ssid || ssid->empty() || ssid->size() > WLAN_SSID_MAX)
        UsageFail("profile add needs --ssid with the network's name (1 to 32 bytes)");
    const std::vector<std::string> names = ProfileRowNames(session);
    if (const std::optional<std::string> listed = monitor::ListedProfileName(names, name))
        Fail("a profile named \"" + Shown(*listed) + "\" exists already");
    if (const std::string refusal = monitor::ProfileNameRefusal(names, name); !refusal.empty())
        Fail(refusal);

    session.Adapter();
    WLAN_Profile_Ex profile = monitor::NewWizardProfile(session.mac);
    monitor::CollectNamePage(profile, name, monitor::BandChoice::Both);
    monitor::CollectModePage(profile.Profile.Config, *ssid, false);
    CollectTcpIp(line, profile);
    WLAN_Pass_Phrase passPhrase = CollectSecurity(line, session, profile);

    const monitor::AdapterEntryPoints &api = session.Adapter();
    const bool stored =
        api.WLAN_Write_Setting_To_ProfileRegistry_Ex(&profile) &&
        (!monitor::UsesPassPhrase(passPhrase.Security) ||
         (api.WLAN_Write_Pass_Phrase_To_Registry && api.WLAN_Write_Pass_Phrase_To_Registry(name.c_str(), &passPhrase)));
    explicit_bzero(&passPhrase, sizeof passPhrase);
    if (!stored)
        FailStoreWrite("profile \"" + Shown(name) + "\" could not be stored");
    AddToProfileList(session, name);
    return Document{{"result", "added"}, {"profile", Shown(name)}};
}

} // namespace wlanctl
