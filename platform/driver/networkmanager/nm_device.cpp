#include "nm_device.h"

#include "wlan_security.h"

#include <algorithm>

namespace wlandrv::nm {

namespace {

constexpr uint32_t kDeviceTypeWifi = 2;

// An absent property reads as empty text here, and as 0 in number(), so callers cannot tell it
// from a real empty or zero value.
std::string text(const Setting &s, const char *key)
{
    const std::string *v = find<std::string>(s, key);
    return v ? *v : std::string();
}

uint32_t number(const Setting &s, const char *key)
{
    const uint32_t *v = find<uint32_t>(s, key);
    return v ? *v : 0;
}

} // namespace

std::optional<DeviceInfo> readWirelessDevice(Bus &bus, const std::string &path, bool *known)
{
    *known = true;
    const auto device = bus.properties(path, kDeviceIface);
    if (!device || number(*device, "DeviceType") != kDeviceTypeWifi) {
        *known = device || !bus.lastErrorName().empty();
        return std::nullopt;
    }
    const auto wireless = bus.properties(path, kWirelessIface);
    if (!wireless) {
        *known = !bus.lastErrorName().empty();
        return std::nullopt;
    }
    DeviceInfo info;
    info.path = path;
    info.iface = text(*device, "Interface");
    info.driver = text(*device, "Driver");
    std::string address = text(*wireless, "PermHwAddress");
    if (!macOfText(address))
        address = text(*wireless, "HwAddress");
    if (auto mac = macOfText(address))
        info.mac = *mac;
    return info;
}

std::optional<DeviceInfo> findWirelessDevice(Bus &bus, const std::string &iface, const std::string &except, bool *known)
{
    Message reply = bus.call(kService, kManagerPath, kManagerIface, "GetDevices");
    std::vector<std::string> devices;
    *known = reply || !bus.lastErrorName().empty();
    if (!reply || !readTexts(reply.get(), 'o', &devices))
        return std::nullopt;
    for (const auto &path : devices) {
        if (path == except)
            continue;
        bool told = false;
        auto info = readWirelessDevice(bus, path, &told);
        *known = *known && told;
        if (info && (iface.empty() || info->iface == iface))
            return info;
    }
    return std::nullopt;
}

std::optional<AccessPoint> readAccessPoint(Bus &bus, const std::string &path)
{
    const auto ap = bus.properties(path, kAccessPointIface);
    if (!ap)
        return std::nullopt;
    AccessPoint out;
    out.path = path;
    Network &net = out.network;
    if (const auto *ssid = find<std::vector<uint8_t>>(*ap, "Ssid"))
        net.ssid.assign(ssid->begin(), ssid->begin() + std::min<size_t>(ssid->size(), 32));
    net.hidden = net.ssid.empty();
    if (auto mac = macOfText(text(*ap, "HwAddress")))
        net.bssid = *mac;
    net.frequencyMhz = number(*ap, "Frequency");
    net.rssiDbm = dbmOfStrength(number(*ap, "Strength"));
    net.adhoc = adhocMode(number(*ap, "Mode"));
    net.rates = ratesOf(net.frequencyMhz, number(*ap, "MaxBitrate"));
    out.key = keyKindOf(number(*ap, "Flags"), number(*ap, "WpaFlags"), number(*ap, "RsnFlags"));
    const uint8_t security = securityOf(number(*ap, "Flags"), number(*ap, "WpaFlags"), number(*ap, "RsnFlags"));
    net.wpa = security > WLAN_SECURITY_WEP ? security : 0;
    net.keyUnknown = out.key != KeyKind::None;
    return out;
}

std::optional<std::vector<AccessPoint>> accessPoints(Bus &bus, const std::string &devicePath)
{
    std::vector<AccessPoint> out;
    Message reply = bus.call(kService, devicePath, kWirelessIface, "GetAllAccessPoints");
    std::vector<std::string> paths;
    if (!reply || !readTexts(reply.get(), 'o', &paths))
        return std::nullopt;
    bool known = true; // every one is asked for at once
    for (const auto &path : paths) {
        if (auto ap = readAccessPoint(bus, path))
            out.push_back(std::move(*ap));
        else if (bus.lastErrorName().empty())
            known = false; // not heard yet (an access point gone since gives an error)
    }
    if (!known)
        return std::nullopt;
    // The strongest when there are more than the card's list holds.
    std::stable_sort(out.begin(), out.end(),
                     [](const AccessPoint &a, const AccessPoint &b) { return a.network.rssiDbm > b.network.rssiDbm; });
    if (out.size() > kMaxNetworks)
        out.resize(kMaxNetworks);
    return out;
}

void requestScan(Bus &bus, const std::string &devicePath)
{
    // Refused while a scan is on its way: nothing to tell then.
    bus.callAsync(
        devicePath, kWirelessIface, "RequestScan",
        [](sd_bus_message *m) { return sd_bus_message_append(m, "a{sv}", 0); },
        [](sd_bus_message *, const std::string &, const std::string &) {});
}

std::optional<LinkState> readLink(Bus &bus, const std::string &devicePath)
{
    const auto device = bus.properties(devicePath, kDeviceIface);
    const auto wireless = bus.properties(devicePath, kWirelessIface);
    if (!device || !wireless)
        return std::nullopt;
    LinkState link;
    link.state = number(*device, "State");
    link.activeConnection = text(*device, "ActiveConnection");
    link.ip4Config = text(*device, "Ip4Config");
    link.dhcp4Config = text(*device, "Dhcp4Config");
    link.bitrateKbits = number(*wireless, "Bitrate");
    const std::string ap = text(*wireless, "ActiveAccessPoint");
    if (isObject(ap) && onAccessPoint(link.state)) {
        link.accessPoint = readAccessPoint(bus, ap);
        if (!link.accessPoint)
            return std::nullopt;
    }
    return link;
}

} // namespace wlandrv::nm
