// What joining with a profile does to the card's TCP/IP settings, as the TCP/IP worker
// applies them: nothing, DHCP (with the DNS servers the profile names, which the
// worker sets with DHCP too), or a static address.
#pragma once

#include <string>
#include <vector>

#include "wlan_records.h"

namespace monitor {

struct ProfileTcpIp {
    bool applied = false; // false: the card's settings are left as they are
    bool dhcp = false;
    std::string address, mask, gateway;  // a static address only
    std::vector<std::string> dnsServers; // without the empty "0.0.0.0" entries
};

ProfileTcpIp AppliedTcpIp(const WLAN_Profile_Ex &profile);

// The Profiles page's line: "TCP/IP: DHCP", "TCP/IP: DHCP, DNS 192.168.1.1",
// "TCP/IP: static 192.168.1.50", or "TCP/IP: left as it is".
std::string ProfileTcpIpText(const ProfileTcpIp &tcpip);

} // namespace monitor
