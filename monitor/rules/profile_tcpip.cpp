#include "rules/profile_tcpip.h"

#include "rules/record_text.h"

namespace monitor {
namespace {

// The worker's list: comma-separated, empty and "0.0.0.0" entries name no server.
std::vector<std::string> DnsServersOf(const std::string &list)
{
    std::vector<std::string> servers;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        std::string item = list.substr(start, comma - start);
        if (!item.empty() && item != "0.0.0.0")
            servers.push_back(std::move(item));
        start = comma + 1;
    }
    return servers;
}

} // namespace

ProfileTcpIp AppliedTcpIp(const WLAN_Profile_Ex &profile)
{
    ProfileTcpIp tcpip;
    if (profile.SetIP != 1)
        return tcpip;
    const WLAN_Ip_Address_Info &ip = profile.Ip;
    tcpip.applied = true;
    tcpip.dhcp = ip.blDhcpEnabled != 0;
    if (!tcpip.dhcp) {
        tcpip.address = TextOfField(ip.cIpAddress);
        tcpip.mask = TextOfField(ip.cNetMask);
        tcpip.gateway = TextOfField(ip.cGateway);
    }
    tcpip.dnsServers = DnsServersOf(TextOfField(ip.cDnsServer));
    return tcpip;
}

std::string ProfileTcpIpText(const ProfileTcpIp &tcpip)
{
    if (!tcpip.applied)
        return "TCP/IP: left as it is";
    if (!tcpip.dhcp)
        return "TCP/IP: static " + tcpip.address;
    return tcpip.dnsServers.empty() ? "TCP/IP: DHCP" : "TCP/IP: DHCP, DNS " + tcpip.dnsServers.front();
}

} // namespace monitor
