#include "commands.h"

#include <cstdio>

#include "failure.h"
#include "rules/record_text.h"

namespace wlanctl {

const std::vector<Command> &Commands()
{
    static const std::vector<Command> commands = {
        {"status",
         "status [--json]",
         "Shows the wireless link: its state, the network's name, the access point's address, infrastructure\n"
         "or ad hoc, the wireless type, the rate in Mbit/s, channel and frequency, encryption, signal and link\n"
         "quality in percent, and the card's IP address, mask, gateway, DNS servers and whether DHCP is on.",
         {},
         RunStatus,
         "show the link, the access point and the card's IP settings"},
        {"survey",
         "survey [--rescan] [--names] [--json]",
         "Lists the networks in range, strongest first (networks that hide their name are left out): band\n"
         "letter, signal word and dBm, channel, mode, security (Open, WEP, WPA2-Personal, WPA3-Personal,\n"
         "WPA2/WPA3-Personal, Enterprise, Enhanced Open, WPA) and the access point's address. --rescan\n"
         "scans again first (about 2 s); --names prints only the names, one a line.",
         {{"--rescan", "--names"}, {}},
         RunSurvey,
         "list the networks in range"},
        {"connect",
         "connect NAME [--hidden] [--key HEX|- | --passphrase TEXT|-] [--level 64|128|152] [--key-index N]\n"
         "        [--dhcp | --keep-static] [--wait SECONDS] [--json]",
         "Joins the network NAME and waits until the link is ready (exit 0) or --wait SECONDS (default 30)\n"
         "are up (exit 1). NAME must be in range, unless --hidden: then the card looks for a network of that\n"
         "name that does not announce it (infrastructure, any channel and band). A network that needs WEP\n"
         "takes --key (10, 26 or 32 hex digits) or --passphrase with --level; \"-\" reads either from standard\n"
         "input, so it does not show in the process list. --key-index 1..4 picks the key slot (default 1).\n"
         "A WPA2- or WPA3-Personal network takes --passphrase alone (8 to 63 characters; WPA2 also the\n"
         "64 hex digits of its key). Enterprise, Enhanced Open and WPA-only networks cannot be joined.\n"
         "A card with a static IP address needs --dhcp (obtain an address automatically) or --keep-static.",
         {{"--dhcp", "--keep-static", "--hidden"}, {"--key", "--passphrase", "--level", "--key-index", "--wait"}},
         RunConnect,
         "join a network by name"},
        {"disconnect",
         "disconnect [--json]",
         "Leaves the joined network: the card joins none until it is told to again (connect, profile\n"
         "activate, apply-default) or restarts. Prints the network it left (none when it had no link).",
         {},
         RunDisconnect,
         "leave the joined network"},
        {"profile",
         "profile list [--names] | show NAME | activate NAME [--passphrase TEXT|-] [--wait SECONDS]\n"
         "        | delete NAME | export NAME FILE [--force] | import FILE [--replace]\n"
         "        | add NAME --ssid SSID [--security none|wep|wpa2|wpa3|wpa2+wpa3] [--passphrase TEXT|- | --key "
         "HEX|-]\n"
         "          [--level 64|128|152] [--key-index N] [--dhcp | --ip A --mask M [--gateway G] [--dns D[,D2]]]\n"
         "        [--json]",
         "Manages the stored connection profiles. list: their names and networks, \"Default\" first (--names:\n"
         "only the names, one a line). show: a profile's settings (never its keys). add: stores a profile for\n"
         "an access point on both bands, as the profile wizard does (WEP takes what connect takes; a WPA kind\n"
         "takes --passphrase, or asks for it when activated). activate: connects with the profile and waits\n"
         "for the link as connect does (a WPA profile stored without its pass phrase takes --passphrase).\n"
         "delete: removes it (\"Default\" cannot go). export/import: moves a profile to and from a .cfg file\n"
         "as the monitor's window does, keys protected with WLAN.INI's [ProfileFile] key; export refuses an\n"
         "existing FILE unless --force, import a name in use unless --replace.",
         {{"--replace", "--force", "--names", "--dhcp"},
          {"--wait", "--passphrase", "--ssid", "--security", "--key", "--level", "--key-index", "--ip", "--mask",
           "--gateway", "--dns"}},
         RunProfile,
         "manage the stored connection profiles and their .cfg files"},
        {"apply-default",
         "apply-default [--json]",
         "Builds the \"Default\" profile from WLAN.INI's [DefaultSetting] as a first run does, stores it first\n"
         "in the list and gives it to the card, which restarts and joins with it. (Its former name \"default\"\n"
         "still works.)",
         {},
         RunDefault,
         "build and apply the first run's \"Default\" profile"},
    };
    return commands;
}

// Uses the monitor's own conversion, so names held as raw bytes are printed as UTF-8 by the same
// rule as there.
std::string Shown(const std::string &bytes) { return monitor::ShownTextUtf8(bytes); }

std::string AddressText(const uint8_t address[6])
{
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1], address[2], address[3],
                  address[4], address[5]);
    return text;
}

// Demands exactly count positional words; what names the missing one in the message.
void ExpectPositional(const CommandLine &line, size_t count, const char *what)
{
    if (line.positional.size() < count)
        UsageFail(std::string("missing ") + what);
    // The word at index count is the first one too many: with a count of 1 and the words "a b" the
    // message names b. The index is valid because the size is larger than count here.
    if (line.positional.size() > count)
        UsageFail("unexpected argument \"" + line.positional[count] + "\"");
}

} // namespace wlanctl
