#include "commands.h"

#include "failure.h"
#include "rules/record_text.h"

namespace wlanctl {

const std::vector<Command> &Commands()
{
    static const std::vector<Command> commands = {
        {"status", "status [--json]",
         "The Link page: state, network name, access point address, network and wireless type, rate,\n"
         "channel and frequency, encryption, signal and link quality in percent, IP address, mask,\n"
         "gateway, DNS servers and DHCP.",
         {}, RunStatus},
        {"survey", "survey [--rescan] [--json]",
         "The Site Survey page's networks, strongest first, without hidden names: band letter, signal\n"
         "word and dBm, channel, mode, security and BSSID. --rescan scans again first.",
         {{"--rescan"}, {}}, RunSurvey},
    };
    return commands;
}

std::string Shown(const std::string &bytes)
{
    return monitor::ShownTextUtf8(bytes);
}

void ExpectPositional(const CommandLine &line, size_t count, const char *what)
{
    if (line.positional.size() < count)
        UsageFail(std::string("missing ") + what);
    if (line.positional.size() > count)
        UsageFail("unexpected argument \"" + line.positional[count] + "\"");
}

} // namespace wlanctl
