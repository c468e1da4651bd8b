// wlanctl connect: the Site Survey page's connect for the network of that name, the
// WEP prompt and the static-address question answered on the command line.
#include "card_restart.h"
#include "commands.h"
#include "emulated_windows.h"
#include "failure.h"
#include "link_wait.h"
#include "rules/connect_record.h"
#include "rules/security_kinds.h"
#include "rules/survey_text.h"
#include "survey_scan.h"
#include "secrets.h"
#include "wep_choice.h"

namespace wlanctl {
namespace {

// The survey's band code of a network heard on 5 GHz and 2.4 GHz.
constexpr uint8_t kBothBands = 2;

// The strongest row of that name: from the last scan, else from a new one.
std::optional<monitor::SurveyRow> FindRow(Session &session, const std::string &name)
{
    const std::string timeText = monitor::CurrentSurveyTimeText();
    for (bool rescan : {false, true})
        for (const WLAN_Survey_Entry &entry : ScanSurvey(session, rescan))
            if (monitor::SsidText(entry.SSID, entry.SSID_length) == name)
                return monitor::MakeSurveyRow(entry, timeText, SurveySecurity(session));
    return std::nullopt;
}

// A network that does not announce its name: the row a survey would show for it, an
// infrastructure network on any channel of either band with no fixed access point, so
// the card looks for the name wherever it is heard. It needs WEP when a key is given.
monitor::SurveyRow HiddenRow(const CommandLine &line, const std::string &name)
{
    WLAN_Survey_Entry entry{};
    if (name.empty() || name.size() > sizeof entry.SSID)
        UsageFail("a network name is 1 to " + std::to_string(sizeof entry.SSID) + " bytes");
    std::copy(name.begin(), name.end(), entry.SSID);
    entry.SSID_length = static_cast<uint8_t>(name.size());
    entry.Infrastructure = 1;
    entry.Band = kBothBands;
    entry.Privacy = line.has("--key") || line.has("--passphrase");
    return monitor::MakeSurveyRow(entry, monitor::CurrentSurveyTimeText());
}

// Runs as the callback of ChooseConnectPath, so a missing option matters only if the question is
// asked. With neither option the failure leaves RunConnect before either path has written
// settings.
bool AskSwitchToDhcp(const CommandLine &line)
{
    if (line.has("--dhcp"))
        return true;
    if (line.has("--keep-static"))
        return false;
    UsageFail("the card has a static IP address: give --dhcp to obtain one automatically for this network, "
              "or --keep-static to keep it");
}

// The pass phrase of a WPA2/WPA3 row: --passphrase TEXT or "-" (standard input).
WLAN_Pass_Phrase ChoosePassPhrase(const CommandLine &line, const monitor::SurveyRow &row)
{
    if (line.has("--key") || line.has("--level") || line.has("--key-index"))
        UsageFail("\"" + Shown(row.caption) + "\" uses " + monitor::SecurityWord(row.security) +
                  ": give --passphrase TEXT|- (no --key, --level or --key-index)");
    const std::optional<std::string> given = line.value("--passphrase");
    if (!given)
        UsageFail("\"" + Shown(row.caption) + "\" uses " + monitor::SecurityWord(row.security) +
                  ": give --passphrase TEXT or --passphrase - (read from standard input)");
    std::string text = SecretValue("--passphrase", *given);
    if (const std::optional<std::string> problem = monitor::PassPhraseProblem(text, row.security))
        UsageFail("--passphrase: " + *problem);
    const WLAN_Pass_Phrase passPhrase = monitor::MakePassPhrase(row.security, text);
    explicit_bzero(text.data(), text.size());
    return passPhrase;
}

// The pass phrase to the driver key beside the settings just written (none: the WEP write
// removed any), and to the card when it joins at once.
void ApplyPassPhrase(Session &session, const WLAN_Pass_Phrase &passPhrase, bool toCard)
{
    const monitor::AdapterEntryPoints &api = session.Adapter();
    if (toCard && api.WLAN_Set_Pass_Phrase)
        api.WLAN_Set_Pass_Phrase(&passPhrase);
    if (passPhrase.Security != WLAN_SECURITY_OPEN && api.WLAN_Write_Pass_Phrase_To_Registry)
        api.WLAN_Write_Pass_Phrase_To_Registry(nullptr, &passPhrase);
}

void ApplyDirect(Session &session, WLAN_Profile_Ex &record, const WLAN_Pass_Phrase &passPhrase)
{
    const monitor::AdapterEntryPoints &api = session.Adapter();
    api.WLAN_Set_Config(&record.Profile.Config);
    monitor::PrepareWepForDirectApply(record.Profile.Wep);
    api.WLAN_Set_WEP_Config(&record.Profile.Wep);
    const WLAN_Profile written = record.Profile;
    api.WLAN_Write_Setting_To_DriverRegistry(&written);
    ApplyPassPhrase(session, passPhrase, true);
}

void SwitchToDhcp(Session &session, WLAN_Profile_Ex &record, const WLAN_Ip_Address_Info &cardIp,
                  const WLAN_Pass_Phrase &passPhrase)
{
    session.Adapter().WLAN_Write_Setting_To_DriverRegistry(&record.Profile);
    ApplyPassPhrase(session, passPhrase, false);
    monitor::HeldTcpIp held;
    held.Store(monitor::DhcpSwitchRecord(cardIp, session.mac));
    ApplyTcpIpAndRestart(session, held.Take());
}

} // namespace

Document RunConnect(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 1, "the network's name");
    if (line.has("--dhcp") && line.has("--keep-static"))
        UsageFail("give --dhcp or --keep-static, not both");
    const int seconds = WaitSeconds(line);
    const std::string name = line.positional[0];
    session.Adapter();
    const int winVersion = session.state.winVersion;
    if (monitor::SurveyConnectBlocked(winVersion, winVersion == 6 && win32::WzcServiceRunning(), true))
        Fail("the wireless configuration service runs: it joins networks while it does");
    const std::optional<monitor::SurveyRow> row = line.has("--hidden") ? HiddenRow(line, name) : FindRow(session, name);
    if (!row)
        Fail("no network \"" + Shown(name) + "\" in the survey (--hidden joins one that hides its name)");
    if (const std::string refusal = monitor::SecurityRefusalText(row->security); !refusal.empty())
        Fail("\"" + Shown(name) + "\": " + refusal);
    const bool needsWep = row->security == WLAN_SECURITY_WEP;
    const bool needsPassPhrase = monitor::UsesPassPhrase(row->security);
    if (!needsWep && !needsPassPhrase && (line.has("--key") || line.has("--passphrase")))
        UsageFail("\"" + Shown(name) + "\" is an open network: it takes no key");
    const WLAN_Wep_Info wep = needsWep ? ChooseWep(line, *row, session) : WLAN_Wep_Info{};
    const WLAN_Pass_Phrase passPhrase =
        needsPassPhrase ? ChoosePassPhrase(line, *row) : monitor::MakePassPhrase(WLAN_SECURITY_OPEN, "");

    WLAN_Profile_Ex record{};
    if (!monitor::BuildSurveyConnectRecord(*row, needsWep, wep, record))
        Fail("the survey row of \"" + Shown(name) + "\" cannot be joined");
    const WLAN_Ip_Address_Info cardIp = session.CurrentIpDetail();
    if (monitor::ChooseConnectPath(cardIp, [&line] { return AskSwitchToDhcp(line); }) ==
        monitor::ConnectPath::SwitchToDhcp)
        SwitchToDhcp(session, record, cardIp, passPhrase);
    else
        ApplyDirect(session, record, passPhrase);

    const LinkOutcome outcome = WaitForLink(session, name, seconds);
    if (!outcome.link)
        Fail(NoLinkMessage("\"" + Shown(name) + "\"", outcome, seconds));
    return Document{{"result", "connected"}, {"network", Shown(name)}};
}

} // namespace wlanctl
