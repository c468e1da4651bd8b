#include "nm_connection.h"

#include <cstdio>
#include <functional>
#include <pwd.h>
#include <unistd.h>
#include <systemd/sd-id128.h>

#include "hex_text.h"
#include "nm_ipv4.h"
#include "wlan_security.h"

namespace wlandrv::nm {

namespace {

// NetworkManager's wep-key-type 1: the key itself (10 or 26 hex digits), not a pass phrase.
constexpr uint32_t kWepKeyTypeKey = 1;
// WEP keys NetworkManager takes: 40 and 104 bits.
bool takenKeyLength(size_t bytes) { return bytes == 5 || bytes == 13; }

// The name is sent as bytes, not text, because an SSID need not be valid UTF-8.
Setting wirelessSetting(const StationConfig &config, const std::string &ssid, bool heard)
{
    Setting s;
    s["ssid"] = std::vector<uint8_t>(ssid.begin(), ssid.end());
    s["mode"] = std::string(config.infrastructure ? "infrastructure" : "adhoc");
    if (!heard)
        s["hidden"] = true; // NetworkManager then probes for the name
    // Pins the connection to one access point; left out, NetworkManager may use whichever carries
    // the name.
    if (config.bssid != Mac{})
        s["bssid"] = std::vector<uint8_t>(config.bssid.begin(), config.bssid.end());
    // Only an ad hoc network may have to be created, so only it needs a channel; otherwise the
    // access point sets it. A frequency that maps to no channel leaves both entries out, and
    // NetworkManager chooses.
    if (!config.infrastructure && config.adhocFrequency != 0)
        if (const auto bc = bandChannelOf(config.adhocFrequency)) {
            s["band"] = bc->band;
            s["channel"] = bc->channel;
        }
    return s;
}

// In NetworkManager's terms, key-mgmt "none" together with WEP keys means static WEP, not an open
// network.
Setting wepSetting(const StationConfig &config)
{
    Setting s;
    s["key-mgmt"] = std::string("none");
    s["auth-alg"] = std::string(config.authMode == 1 ? "shared" : "open");
    s["wep-tx-keyidx"] = config.txKey;
    s["wep-key-type"] = kWepKeyTypeKey;
    s["wep-key-flags"] = uint32_t{0}; // kept by NetworkManager itself, no agent asked
    // Other lengths are skipped, since one bad spare key would make the whole connection invalid.
    // A 5-byte key in slot 2 becomes "wep-key2" with 10 hex digits, a 13-byte one 26.
    for (size_t i = 0; i < config.keys.size(); ++i)
        if (takenKeyLength(config.keys[i].size()))
            s["wep-key" + std::to_string(i)] = keyprotect::BytesToHex(config.keys[i].data(), config.keys[i].size());
    return s;
}

// WPA2 (and transition networks) with wpa-psk, WPA3 with sae, which NetworkManager joins
// only with management frame protection.
Setting passPhraseSetting(const StationConfig &config)
{
    constexpr uint32_t kPmfOptional = 2, kPmfRequired = 3;
    const bool sae = config.security == WLAN_SECURITY_WPA3;
    Setting s;
    s["key-mgmt"] = std::string(sae ? "sae" : "wpa-psk");
    s["psk"] = config.passPhrase;
    s["psk-flags"] = uint32_t{0}; // kept by NetworkManager itself, no agent asked
    s["pmf"] = sae ? kPmfRequired : kPmfOptional;
    return s;
}

std::string userName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->pw_name;
}

} // namespace

std::string connectionId(const std::string &iface) { return "Wireless LAN Monitor (" + iface + ")"; }

std::optional<Unjoinable> whyNotJoinable(const StationConfig &config, const AccessPoint *ap)
{
    const uint8_t apSecurity = ap ? ap->network.security() : WLAN_SECURITY_OPEN;
    if (ap && WLAN_SecurityUsesPassPhrase(apSecurity)) {
        if (!WLAN_SecurityUsesPassPhrase(config.security) || config.passPhrase.empty())
            return Unjoinable{WLAN_JOIN_REASON_KEY_REFUSED,
                              "it needs a WPA key (a pass phrase) and the settings have none"};
        const bool sae = apSecurity == WLAN_SECURITY_WPA3 || config.security == WLAN_SECURITY_WPA3;
        if (sae && WLAN_IsPreSharedKeyHex(config.passPhrase.data(), config.passPhrase.size()))
            return Unjoinable{WLAN_JOIN_REASON_KEY_REFUSED, "WPA3 takes the pass phrase, not a hex key"};
        return std::nullopt;
    }
    if (ap && ap->key == KeyKind::Other)
        return Unjoinable{WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED,
                          "it needs a kind of security this program cannot join (802.1X, OWE or WPA only)"};
    if (ap && (ap->key == KeyKind::Wep) != config.wepEnabled)
        return config.wepEnabled
                   ? Unjoinable{WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED, "it is open and the settings turn WEP on"}
                   : Unjoinable{WLAN_JOIN_REASON_KEY_REFUSED, "it needs a WEP key and the settings have none"};
    if (config.wepEnabled) {
        const size_t length = config.txKey < 4 ? config.keys[config.txKey].size() : 0;
        if (length == 0)
            return Unjoinable{WLAN_JOIN_REASON_KEY_REFUSED, "the transmit WEP key is empty"};
        if (!takenKeyLength(length))
            return Unjoinable{WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED,
                              "its " + std::to_string(length) + "-byte WEP key is not one NetworkManager takes"};
    }
    return std::nullopt;
}

ConnectionSettings buildConnection(const StationConfig &config, const std::string &ssid, bool heard,
                                   const TcpIpConfig &tcpip, const std::string &iface, const std::string &uuid)
{
    ConnectionSettings c;
    c["connection"] = {{"id", connectionId(iface)},
                       {"uuid", uuid},
                       {"type", std::string("802-11-wireless")},
                       {"interface-name", iface},
                       // Only the monitor starts it: left alone, NetworkManager chooses among its own.
                       {"autoconnect", false}};
    // The person's own: other users of the machine neither see nor use it (nor its keys).
    if (const std::string user = userName(); !user.empty())
        c["connection"]["permissions"] = std::vector<std::string>{"user:" + user + ":"};
    c["802-11-wireless"] = wirelessSetting(config, ssid, heard);
    if (WLAN_SecurityUsesPassPhrase(config.security) && !config.passPhrase.empty())
        c["802-11-wireless-security"] = passPhraseSetting(config);
    else if (config.wepEnabled)
        c["802-11-wireless-security"] = wepSetting(config);
    c["ipv4"] = ipv4Setting(tcpip);
    return c;
}

std::optional<ConnectionSettings> connectionSettings(Bus &bus, const std::string &path)
{
    Message reply = bus.call(kService, path, kConnectionIface, "GetSettings");
    ConnectionSettings settings;
    if (!reply || !readSettings(reply.get(), &settings))
        return std::nullopt;
    return settings;
}

namespace {

// The first saved connection whose settings the test takes; known false while NetworkManager
// has not told them all yet.
std::optional<SavedConnection> firstConnection(Bus &bus, const std::function<bool(const ConnectionSettings &)> &test,
                                               bool *known)
{
    Message reply = bus.call(kService, kSettingsPath, kSettingsIface, "ListConnections");
    std::vector<std::string> paths;
    *known = reply || !bus.lastErrorName().empty();
    if (!reply || !readTexts(reply.get(), 'o', &paths))
        return std::nullopt;
    for (const auto &path : paths) {
        auto settings = connectionSettings(bus, path);
        if (!settings && bus.lastErrorName().empty())
            *known = false; // not heard yet (one deleted since gives an error)
        if (settings && test(*settings))
            return SavedConnection{path, std::move(*settings)};
    }
    return std::nullopt;
}

// The key management a person's connection to a network of that kind would carry.
bool keyManagementFits(const std::string &keyMgmt, uint8_t security)
{
    switch (security) {
    case WLAN_SECURITY_WPA2:
        return keyMgmt == "wpa-psk";
    case WLAN_SECURITY_WPA3:
        return keyMgmt == "sae";
    case WLAN_SECURITY_WPA2_WPA3:
        return keyMgmt == "wpa-psk" || keyMgmt == "sae";
    default:
        return false;
    }
}

} // namespace

std::optional<SavedConnection> findConnection(Bus &bus, const std::string &id, bool *known)
{
    return firstConnection(
        bus,
        [&id](const ConnectionSettings &settings) {
            const std::string *name = find<std::string>(settings, "connection", "id");
            return name && *name == id;
        },
        known);
}

std::optional<SavedConnection> findPersonsConnection(Bus &bus, const std::string &ssid, uint8_t security,
                                                     const std::string &iface, bool *known)
{
    return firstConnection(
        bus,
        [&](const ConnectionSettings &settings) {
            const std::string *name = find<std::string>(settings, "connection", "id");
            const auto *network = find<std::vector<uint8_t>>(settings, "802-11-wireless", "ssid");
            const std::string *keyMgmt = find<std::string>(settings, "802-11-wireless-security", "key-mgmt");
            return name && *name != connectionId(iface) && network &&
                   std::string(network->begin(), network->end()) == ssid && keyMgmt &&
                   keyManagementFits(*keyMgmt, security);
        },
        known);
}

std::optional<ConnectionPlan> planConnection(Bus &bus, const StationConfig &config, const std::string &ssid, bool heard,
                                             const TcpIpConfig &tcpip, const std::string &iface, bool *known)
{
    const auto saved = findConnection(bus, connectionId(iface), known);
    if (!*known)
        return std::nullopt;
    const std::string *uuid = saved ? find<std::string>(saved->settings, "connection", "uuid") : nullptr;
    // Not heard yet (just after a wake-up) is not hidden: a name that was heard before stays so.
    const auto *savedSsid = saved ? find<std::vector<uint8_t>>(saved->settings, "802-11-wireless", "ssid") : nullptr;
    const bool *savedHidden = saved ? find<bool>(saved->settings, "802-11-wireless", "hidden") : nullptr;
    const bool visible = heard || (savedSsid && std::string(savedSsid->begin(), savedSsid->end()) == ssid &&
                                   !(savedHidden && *savedHidden));
    return ConnectionPlan{saved ? saved->path : std::string(),
                          buildConnection(config, ssid, visible, tcpip, iface, uuid ? *uuid : randomUuid())};
}

bool saveConnection(Bus &bus, const ConnectionPlan &plan, const Saved &done)
{
    const auto fill = [&](sd_bus_message *m) { return appendSettings(m, plan.settings); };
    if (!plan.path.empty())
        return bus.callAsync(
            plan.path, kConnectionIface, "Update", fill,
            [path = plan.path, done](sd_bus_message *reply, const std::string &error, const std::string &errorName) {
                done(reply ? path : std::string(), error, errorName);
            });
    return bus.callAsync(kSettingsPath, kSettingsIface, "AddConnection", fill,
                         [done](sd_bus_message *reply, const std::string &error, const std::string &errorName) {
                             const char *path = nullptr;
                             if (reply && sd_bus_message_read_basic(reply, 'o', &path) > 0)
                                 return done(path, {}, {});
                             done({}, reply ? "AddConnection gave no path" : error, errorName);
                         });
}

bool forgetConnection(Bus &bus, const std::string &iface, std::string *message)
{
    const Bus::Waiting waiting(bus);
    bool known = false;
    const auto saved = findConnection(bus, connectionId(iface), &known);
    if (!saved) {
        *message = "NetworkManager has no connection \"" + connectionId(iface) + "\"";
        return false;
    }
    if (!bus.call(kService, saved->path, kConnectionIface, "Delete")) {
        *message = bus.lastError();
        return false;
    }
    *message = "removed NetworkManager's connection \"" + connectionId(iface) + "\"";
    return true;
}

bool activate(Bus &bus, const std::string &connection, const std::string &device, const std::string &accessPoint,
              Bus::Done done)
{
    return bus.callAsync(
        kManagerPath, kManagerIface, "ActivateConnection",
        [&](sd_bus_message *m) {
            return sd_bus_message_append(m, "ooo", connection.c_str(), device.c_str(),
                                         accessPoint.empty() ? "/" : accessPoint.c_str());
        },
        std::move(done));
}

std::string randomUuid()
{
    sd_id128_t id;
    if (sd_id128_randomize(&id) < 0)
        return {};
    const uint8_t *b = id.bytes;
    // 32 hex digits, 4 dashes and the closing zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

} // namespace wlandrv::nm
