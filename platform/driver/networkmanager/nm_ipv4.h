// The card's TCP/IP settings in NetworkManager: a connection's ipv4 setting and the
// device's IPv4 configuration.
#pragma once

#include "nm_device.h"
#include "protocol.h"

namespace wlandrv::nm {

// The ipv4 setting that gives the card these settings ("auto" for DHCP, "manual").
Setting ipv4Setting(const TcpIpConfig &config);
// The settings a connection asks for: DHCP unless its ipv4 method is "manual".
TcpIpConfig tcpipOfConnection(const ConnectionSettings &settings);
// What the device has now, from its IPv4 and DHCP configuration objects.
// nullopt while NetworkManager has not told the link's addresses yet.
std::optional<proto::IpSettings> currentIp(Bus &bus, const LinkState *link, const Mac &mac, bool dhcp);

// Prefix length of a dotted mask, and back.
uint32_t prefixOfMask(uint32_t mask);
uint32_t maskOfPrefix(uint32_t prefix);

} // namespace wlandrv::nm
