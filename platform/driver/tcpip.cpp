/*
 * Builds the card's current IP settings, from the stored values when static and from a made-up
 * lease in the joined network's subnet when DHCP is on.
 */
#include "tcpip.h"

#include <cstring>

namespace wlandrv {

proto::IpSettings TcpIp::current(const Network *joined, const Mac &mac) const
{
    proto::IpSettings s{};
    s.dhcpEnabled = config_.dhcp ? 1 : 0;
    std::memcpy(s.mac, mac.data(), mac.size());
    if (!config_.dhcp) {
        proto::putText(s.ipAddress, config_.ip);
        proto::putText(s.netMask, config_.mask);
        proto::putText(s.gateway, config_.gateway);
        proto::putText(s.dnsServers, config_.dns);
        return s;
    }
    if (!joined || joined->subnet == 0) {
        // No DHCP server answered: no address yet.
        proto::putText(s.ipAddress, "0.0.0.0");
        proto::putText(s.netMask, "0.0.0.0");
        proto::putText(s.dnsServers, config_.dns);
        return s;
    }
    const uint32_t size = uint32_t{1} << (32 - joined->prefixLength);
    const uint32_t hosts = size > 3 ? size - 3 : 1; // .1 is the server; .0 and the broadcast stay free
    // For a /24, size is 256 and hosts is 253; a last MAC byte of 200 gives 2 + 300 % 253 = 49,
    // and the largest result is 254, just below the broadcast address. The same card gets the same
    // address in a subnet each time.
    const uint32_t host = 2 + (100u + mac[5]) % hosts;
    const uint32_t server = joined->subnet | 1;
    proto::putText(s.ipAddress, formatIpv4(joined->subnet | host));
    proto::putText(s.netMask, formatIpv4(~(size - 1)));
    proto::putText(s.gateway, formatIpv4(server));
    proto::putText(s.dhcpServer, formatIpv4(server));
    proto::putText(s.dnsServers, config_.dns.empty() ? formatIpv4(server) : config_.dns);
    return s;
}

} // namespace wlandrv
