#include "nm_ipv4.h"

#include <arpa/inet.h>
#include <bit>
#include <cstring>
#include <sstream>

namespace wlandrv::nm {

namespace {

// NetworkManager's "dns" lists addresses in network byte order.
std::vector<uint32_t> dnsList(const std::string &commaSeparated)
{
    std::vector<uint32_t> out;
    std::stringstream in(commaSeparated);
    std::string item;
    uint32_t address = 0;
    // An item that parseIpv4 refuses is left out, so an empty or wholly unreadable list gives an
    // empty vector.
    while (std::getline(in, item, ','))
        if (parseIpv4(item, &address))
            out.push_back(htonl(address));
    return out;
}

std::string joined(const std::vector<std::string> &items)
{
    std::string out;
    for (const auto &item : items)
        out += (out.empty() ? "" : ",") + item;
    return out;
}

std::vector<std::string> addressesOf(const std::vector<Address> &list)
{
    std::vector<std::string> out;
    for (const auto &a : list)
        out.push_back(a.address);
    return out;
}

std::vector<std::string> addressesOf(const std::vector<uint32_t> &networkOrder)
{
    std::vector<std::string> out;
    for (uint32_t a : networkOrder)
        out.push_back(formatIpv4(ntohl(a)));
    return out;
}

} // namespace

uint32_t prefixOfMask(uint32_t mask) { return static_cast<uint32_t>(std::popcount(mask)); }

// Prefix 24 shifts all ones left by 8, giving 255.255.255.0. Prefix 0 is handled apart because
// shifting a 32-bit value by 32 is undefined, and prefixes above 32 count as 32.
uint32_t maskOfPrefix(uint32_t prefix) { return prefix == 0 ? 0 : ~uint32_t{0} << (32 - std::min(prefix, 32u)); }

Setting ipv4Setting(const TcpIpConfig &config)
{
    Setting s;
    const std::vector<uint32_t> dns = dnsList(config.dns);
    // The servers are set before the method is chosen, so they hold for DHCP as well as for a
    // manual address.
    if (!dns.empty()) {
        s["dns"] = dns;
        s["ignore-auto-dns"] = true; // the servers asked for, not the lease's
    }
    uint32_t ip = 0, mask = 0, gateway = 0;
    // A static configuration whose address or mask cannot be parsed falls back to "auto" rather
    // than giving a half-filled manual setting.
    if (config.dhcp || !parseIpv4(config.ip, &ip) || !parseIpv4(config.mask, &mask)) {
        s["method"] = std::string("auto");
        return s;
    }
    s["method"] = std::string("manual");
    s["address-data"] = std::vector<Address>{{formatIpv4(ip), prefixOfMask(mask)}};
    if (parseIpv4(config.gateway, &gateway))
        s["gateway"] = formatIpv4(gateway);
    return s;
}

TcpIpConfig tcpipOfConnection(const ConnectionSettings &settings)
{
    TcpIpConfig config;
    const std::string *method = find<std::string>(settings, "ipv4", "method");
    config.dhcp = !method || *method != "manual";
    if (const auto *dns = find<std::vector<uint32_t>>(settings, "ipv4", "dns"))
        config.dns = joined(addressesOf(*dns));
    // With DHCP the address, mask and gateway stay empty; only the DNS servers come from the
    // connection.
    if (config.dhcp)
        return config;
    const auto *addresses = find<std::vector<Address>>(settings, "ipv4", "address-data");
    if (addresses && !addresses->empty()) {
        config.ip = addresses->front().address;
        config.mask = formatIpv4(maskOfPrefix(addresses->front().prefix));
    }
    if (const auto *gateway = find<std::string>(settings, "ipv4", "gateway"))
        config.gateway = *gateway;
    return config;
}

std::optional<proto::IpSettings> currentIp(Bus &bus, const LinkState *link, const Mac &mac, bool dhcp)
{
    proto::IpSettings s{};
    s.dhcpEnabled = dhcp ? 1 : 0;
    std::memcpy(s.mac, mac.data(), mac.size());
    proto::putText(s.ipAddress, "0.0.0.0");
    proto::putText(s.netMask, "0.0.0.0");
    if (!link || !isObject(link->ip4Config))
        return s;
    const auto ip4 = bus.properties(link->ip4Config, kIp4ConfigIface);
    if (!ip4)
        return std::nullopt;
    const auto *addresses = find<std::vector<Address>>(*ip4, "AddressData");
    if (addresses && !addresses->empty()) {
        proto::putText(s.ipAddress, addresses->front().address);
        proto::putText(s.netMask, formatIpv4(maskOfPrefix(addresses->front().prefix)));
    }
    if (const auto *gateway = find<std::string>(*ip4, "Gateway"))
        proto::putText(s.gateway, *gateway);
    // NameserverData since NetworkManager 1.14; Nameservers before.
    if (const auto *servers = find<std::vector<Address>>(*ip4, "NameserverData"))
        proto::putText(s.dnsServers, joined(addressesOf(*servers)));
    else if (const auto *old = find<std::vector<uint32_t>>(*ip4, "Nameservers"))
        proto::putText(s.dnsServers, joined(addressesOf(*old)));
    if (dhcp && isObject(link->dhcp4Config)) {
        const auto lease = bus.dictionary(link->dhcp4Config, kDhcp4ConfigIface, "Options");
        if (!lease)
            return std::nullopt;
        if (const auto *server = find<std::string>(*lease, "dhcp_server_identifier"))
            proto::putText(s.dhcpServer, *server);
    }
    return s;
}

} // namespace wlandrv::nm
