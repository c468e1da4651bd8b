// Reading the wireless device and its access points from NetworkManager.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nm_bus.h"
#include "nm_mapping.h"

namespace wlandrv::nm {

struct DeviceInfo {
    std::string path;
    std::string iface;
    std::string driver;
    Mac mac{};
};

// The device at path when it is a wireless one; known false while NetworkManager has not told yet.
std::optional<DeviceInfo> readWirelessDevice(Bus &bus, const std::string &path, bool *known);
// The first wireless device but the one at except, or the one with that interface name
// (iface not empty); known as above.
std::optional<DeviceInfo> findWirelessDevice(Bus &bus, const std::string &iface, const std::string &except,
                                             bool *known);

struct AccessPoint {
    std::string path;
    Network network;
    KeyKind key = KeyKind::None;
};

std::optional<AccessPoint> readAccessPoint(Bus &bus, const std::string &path);
// Every access point the device hears, hidden ones (without a name) included, the strongest
// first and at most as many as the card's list holds; nullopt when NetworkManager does not
// tell, or has not told yet (then lastErrorName() is empty).
std::optional<std::vector<AccessPoint>> accessPoints(Bus &bus, const std::string &devicePath);
// Asks for a fresh scan; NetworkManager refuses one while it is scanning already.
void requestScan(Bus &bus, const std::string &devicePath);

// The device's link as NetworkManager last told it; nullopt while some of it is not heard yet.
struct LinkState {
    uint32_t state = 0;       // NMDeviceState
    uint32_t stateReason = 0; // NMDeviceStateReason
    std::optional<AccessPoint> accessPoint;
    uint32_t bitrateKbits = 0;
    std::string activeConnection;       // "/" or empty: none
    std::string ip4Config, dhcp4Config; // object paths, "/" or empty: none
};
std::optional<LinkState> readLink(Bus &bus, const std::string &devicePath);

} // namespace wlandrv::nm
