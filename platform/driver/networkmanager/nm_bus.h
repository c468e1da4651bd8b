// Access to the system bus through sd-bus: blocking calls with a short time-out,
// property reads, signal subscriptions, and what the daemon's loop waits on.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <systemd/sd-bus.h>

#include "nm_settings.h"

namespace wlandrv::nm {

inline constexpr const char *kService = "org.freedesktop.NetworkManager";
inline constexpr const char *kManagerPath = "/org/freedesktop/NetworkManager";
inline constexpr const char *kManagerIface = "org.freedesktop.NetworkManager";
inline constexpr const char *kSettingsPath = "/org/freedesktop/NetworkManager/Settings";
inline constexpr const char *kSettingsIface = "org.freedesktop.NetworkManager.Settings";
inline constexpr const char *kConnectionIface = "org.freedesktop.NetworkManager.Settings.Connection";
inline constexpr const char *kDeviceIface = "org.freedesktop.NetworkManager.Device";
inline constexpr const char *kWirelessIface = "org.freedesktop.NetworkManager.Device.Wireless";
inline constexpr const char *kAccessPointIface = "org.freedesktop.NetworkManager.AccessPoint";
inline constexpr const char *kIp4ConfigIface = "org.freedesktop.NetworkManager.IP4Config";
inline constexpr const char *kDhcp4ConfigIface = "org.freedesktop.NetworkManager.DHCP4Config";

// A message reference that unrefs itself.
struct MessageUnref {
    void operator()(sd_bus_message *m) const { sd_bus_message_unref(m); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

class Bus {
public:
    // The system bus ($DBUS_SYSTEM_BUS_ADDRESS when set); null with the reason.
    static std::unique_ptr<Bus> openSystem(std::string *error);
    ~Bus();
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

    // A method call; the reply, or null with lastError() set. fill appends the arguments.
    Message call(const std::string &service, const std::string &path, const char *iface, const char *member,
                 const std::function<int(sd_bus_message *)> &fill = {});
    // Every property of one interface of a NetworkManager object; nullopt with lastError().
    std::optional<Setting> properties(const std::string &path, const char *iface);
    // One property that holds an a{sv}.
    std::optional<Setting> dictionary(const std::string &path, const char *iface, const char *name);

    // Calls handler for every message that matches the rule (D-Bus match rule syntax).
    bool subscribe(const std::string &rule, std::function<void(sd_bus_message *)> handler);

    int fd() const;
    short events() const;
    std::optional<std::chrono::steady_clock::time_point> deadline() const;
    // Handles whatever has arrived: signal handlers run here.
    void process();

    const std::string &lastError() const { return lastError_; }
    // NetworkManager stopped answering (a call to it timed out): from then on calls to it
    // fail at once, so the daemon's loop never waits on it again, until a ping sent
    // asynchronously on the loop is answered.
    bool unresponsive() const { return unresponsive_; }
    // The D-Bus name of the last call's error; empty when it got no answer in time.
    const std::string &lastErrorName() const { return lastErrorName_; }

private:
    explicit Bus(sd_bus *bus)
        : bus_(bus)
    {
    }
    sd_bus *bus_;
    std::string lastError_;
    std::string lastErrorName_;
    bool unresponsive_ = false;
    sd_bus_slot *ping_ = nullptr;
    void sendPing();
    static int pingAnswered(sd_bus_message *m, void *bus, sd_bus_error *);
    struct Subscription {
        std::function<void(sd_bus_message *)> handler;
        sd_bus_slot *slot = nullptr;
        ~Subscription() { sd_bus_slot_unref(slot); }
    };
    std::vector<std::unique_ptr<Subscription>> subscriptions_;
};

// NetworkManager has its name on the bus.
bool serviceRunning(Bus &bus);

// An object path that names an object ("/" names none).
inline bool isObject(const std::string &path) { return !path.empty() && path != "/"; }

// Reads an "ao" or "as"-like array of texts at the message's position.
bool readTexts(sd_bus_message *m, char type, std::vector<std::string> *out);

} // namespace wlandrv::nm
