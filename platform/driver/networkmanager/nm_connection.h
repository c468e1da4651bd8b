// The card's own NetworkManager connection: built from the settings the adapter
// library gives the card, found again by its name, added or updated, activated.
#pragma once

#include <optional>
#include <string>

#include "nm_device.h"

namespace wlandrv::nm {

// "Wireless LAN Monitor (wlan0)": one connection per device, reused for every network.
std::string connectionId(const std::string &iface);

// Why the configuration cannot become a connection for that access point (null: not
// heard, joined as a hidden network), or nullopt when it can.
struct Unjoinable {
    uint32_t reason; // WLAN_JOIN_REASON_*
    std::string why; // for the log
};
std::optional<Unjoinable> whyNotJoinable(const StationConfig &config, const AccessPoint *ap);

// The connection's settings; ssid is the network to join, heard whether it was heard.
ConnectionSettings buildConnection(const StationConfig &config, const std::string &ssid, bool heard,
                                   const TcpIpConfig &tcpip, const std::string &iface, const std::string &uuid);

struct SavedConnection {
    std::string path;
    ConnectionSettings settings; // without secrets
};
// The saved connection with that id.
std::optional<SavedConnection> findConnection(Bus &bus, const std::string &id);
// A connection of the person's (not the card's) to the network of that name with the key
// management of that WPA2/WPA3 kind; NetworkManager keeps its secrets.
std::optional<SavedConnection> findPersonsConnection(Bus &bus, const std::string &ssid, uint8_t security,
                                                     const std::string &iface);
// The settings of the connection at path.
std::optional<ConnectionSettings> connectionSettings(Bus &bus, const std::string &path);

// Stores the card's connection: updates the one with its id, or adds it. Its path, or
// nullopt with bus.lastError().
std::optional<std::string> saveConnection(Bus &bus, const StationConfig &config, const std::string &ssid, bool heard,
                                          const TcpIpConfig &tcpip, const std::string &iface);
// Deletes the card's connection; the message says what was done or why not.
bool forgetConnection(Bus &bus, const std::string &iface, std::string *message);
bool activate(Bus &bus, const std::string &connection, const std::string &device, const std::string &accessPoint);

// A fresh random UUID text.
std::string randomUuid();

} // namespace wlandrv::nm
