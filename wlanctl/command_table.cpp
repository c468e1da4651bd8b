#include "commands.h"

#include "failure.h"
#include "rules/record_text.h"

namespace wlanctl {

const std::vector<Command> &Commands()
{
    static const std::vector<Command> commands = {
        {"status",
         "status [--json]",
         "The Link page: state, network name, access point address, network and wireless type, rate,\n"
         "channel and frequency, encryption, signal and link quality in percent, IP address, mask,\n"
         "gateway, DNS servers and DHCP.",
         {},
         RunStatus},
        {"survey",
         "survey [--rescan] [--json]",
         "The Site Survey page's networks, strongest first, without hidden names: band letter, signal\n"
         "word and dBm, channel, mode, security (Open, WEP, WPA2-Personal, WPA3-Personal,\n"
         "WPA2/WPA3-Personal, Enterprise, Enhanced Open, WPA) and BSSID. --rescan scans again first.",
         {{"--rescan"}, {}},
         RunSurvey},
        {"connect",
         "connect NAME [--key HEX|- | --passphrase TEXT|-] [--level 64|128|152] [--key-index N]\n"
         "        [--dhcp | --keep-static] [--wait SECONDS] [--json]",
         "Joins the surveyed network NAME as the Site Survey page's Connect does, and waits until the link\n"
         "is ready (exit 0) or --wait SECONDS (default 30) are up (exit 1). A network that needs WEP takes\n"
         "--key (10, 26 or 32 hex digits) or --passphrase with --level; \"-\" reads either from standard\n"
         "input, so it does not show in the process list. --key-index 1..4 picks the key slot (default 1).\n"
         "A WPA2- or WPA3-Personal network takes --passphrase alone (8 to 63 characters; WPA2 also the\n"
         "64 hex digits of its key). Enterprise, Enhanced Open and WPA-only networks cannot be joined.\n"
         "A card with a static IP address needs --dhcp (obtain an address automatically) or --keep-static.",
         {{"--dhcp", "--keep-static"}, {"--key", "--passphrase", "--level", "--key-index", "--wait"}},
         RunConnect},
        {"profile",
         "profile list | show NAME | activate NAME [--passphrase TEXT|-] [--wait SECONDS] | delete NAME\n"
         "        | add NAME --ssid SSID [--security none|wep|wpa2|wpa3|wpa2+wpa3] [--passphrase TEXT|- | --key "
         "HEX|-]\n"
         "          [--level 64|128|152] [--key-index N] [--dhcp | --ip A --mask M [--gateway G] [--dns D[,D2]]]\n"
         "        | export NAME FILE | import FILE [--replace]  [--json]",
         "The Profiles page. list: the profiles, \"Default\" first. show: a profile's settings (never its\n"
         "keys). add: the profile wizard's profile for an access point on both bands (name rules and list as\n"
         "the wizard's; WEP takes what connect takes; a WPA kind takes --passphrase, or asks when activated).\n"
         "activate: connects with the profile and waits for the link as connect does (a WPA profile\n"
         "saved without its pass phrase takes --passphrase). delete: removes\n"
         "it from the list (\"Default\" cannot go). export/import: the window's .cfg profile files, keys\n"
         "protected with WLAN.INI's [ProfileFile] key; import refuses a name in use unless --replace.",
         {{"--replace", "--dhcp"},
          {"--wait", "--passphrase", "--ssid", "--security", "--key", "--level", "--key-index", "--ip", "--mask",
           "--gateway", "--dns"}},
         RunProfile},
        {"default",
         "default [--json]",
         "Applies the default profile as a first run does: \"Default\" is built from WLAN.INI's\n"
         "[DefaultSetting], stored first in the list and given to the card, which restarts and joins.",
         {},
         RunDefault},
    };
    return commands;
}

std::string Shown(const std::string &bytes) { return monitor::ShownTextUtf8(bytes); }

void ExpectPositional(const CommandLine &line, size_t count, const char *what)
{
    if (line.positional.size() < count)
        UsageFail(std::string("missing ") + what);
    if (line.positional.size() > count)
        UsageFail("unexpected argument \"" + line.positional[count] + "\"");
}

} // namespace wlanctl
