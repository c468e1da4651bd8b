/*
 * Derives name matching, turbo use and the status text from Card's virtual methods, so they follow
 * the same rules for each backend.
 */
#include "card.h"

namespace wlandrv {

bool Card::opensAs(const std::string &openName) const
{
    if (!enabled() || deviceName().empty())
        return false;
    // For a device "wlan0" both "wlan0" and "\Device\wlan0" match, with case counting.
    return openName == deviceName() || openName == "\\Device\\" + deviceName();
}

bool Card::turboInUse() const
{
    const Network *net = joined();
    // Without a joined network the configured flag alone decides.
    return config().turbo && (!net || net->turbo());
}

std::string Card::statusLine() const
{
    if (!inserted())
        return "card removed";
    std::string s = !enabled() ? "card disabled" : suspended() ? "card suspended" : "card running";
    s += " (" + deviceName() + ", variant " + std::to_string(identity().variant) + ")";
    if (!running())
        return s;
    // Indexed by the value of Station::Link, so a change to that enum's order or size must be made
    // here too.
    static const char *const links[] = {"idle", "scanning", "joining", "connected", "authenticating"};
    s += ", ";
    s += links[static_cast<int>(link())];
    if (const Network *net = named())
        s += " to \"" + net->ssid + "\" " + formatMac(net->bssid) + " at " + std::to_string(net->frequencyMhz) +
             " MHz, " + std::to_string(net->rssiDbm) + " dBm";
    const auto ip = ipSettings();
    s += ", " + std::string(ip.dhcpEnabled ? "DHCP " : "static ") + proto::getText(ip.ipAddress);
    return s;
}

} // namespace wlandrv
