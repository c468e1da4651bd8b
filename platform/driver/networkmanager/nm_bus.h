// Access to the system bus through sd-bus: reads answered from the last reply while a
// fresh one is asked for asynchronously, calls whose answer arrives on the daemon's loop,
// signal subscriptions, and what the loop waits on.
#pragma once

#include <chrono>
#include <functional>
#include <map>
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
// Objects of an activation: NetworkManager removes them, and may make them again at the
// same path, without a signal of their own.
inline constexpr const char *kActivationObjects[] = {"/org/freedesktop/NetworkManager/ActiveConnection/",
                                                     "/org/freedesktop/NetworkManager/IP4Config/",
                                                     "/org/freedesktop/NetworkManager/DHCP4Config/"};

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

    // A method call. Reads of NetworkManager (properties, lists, settings) give the reply
    // heard since the object last changed, or null at once while a fresh one is asked
    // for on the loop (takeChanged() tells when it arrives); other calls, and reads
    // inside a Waiting scope, wait for their answer (at most the time-out; none while
    // NetworkManager is unresponsive). Null: lastError() says why.
    Message call(const std::string &service, const std::string &path, const char *iface, const char *member,
                 const std::function<int(sd_bus_message *)> &fill = {});
    // Every property of one interface of a NetworkManager object; nullopt with lastError().
    std::optional<Setting> properties(const std::string &path, const char *iface);
    // One property that holds an a{sv}.
    std::optional<Setting> dictionary(const std::string &path, const char *iface, const char *name);

    // Reads inside it wait for their answer (finding the device, forgetting the connection).
    class Waiting {
    public:
        explicit Waiting(Bus &bus)
            : bus_(bus)
        {
            ++bus_.waiting_;
        }
        ~Waiting() { --bus_.waiting_; }
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;

    private:
        Bus &bus_;
    };

    // A call whose answer comes to done on the loop: the reply, or null with the error's
    // text and D-Bus name (empty when no answer came in time). Refused at once (done not
    // called, false) while NetworkManager is unresponsive.
    using Done = std::function<void(sd_bus_message *reply, const std::string &error, const std::string &errorName)>;
    bool callAsync(const std::string &path, const char *iface, const char *member,
                   const std::function<int(sd_bus_message *)> &fill, Done done);

    // Forgets the replies about path (it announced a change), or every reply (empty path).
    void invalidate(const std::string &path = {});
    // Forgets the replies about every object below that path (objects NetworkManager
    // removes, and may make again at the same path, without a signal of their own).
    void invalidateUnder(const std::string &prefix);
    // A read's fresh reply arrived since the last call: what was derived from replies is read again.
    bool takeChanged();

    // Calls handler for every message that matches the rule (D-Bus match rule syntax).
    bool subscribe(const std::string &rule, std::function<void(sd_bus_message *)> handler);

    int fd() const;
    short events() const;
    std::optional<std::chrono::steady_clock::time_point> deadline() const;
    // Handles whatever has arrived: signal handlers run here.
    void process();

    const std::string &lastError() const { return lastError_; }
    // NetworkManager stopped answering: a call to it has waited past kSilence, or timed
    // out with no answer since. Calls to it then fail at once and a ping asks again.
    bool unresponsive() const;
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
    bool timedOut_ = false; // a call got no answer, and nothing has been heard since
    int waiting_ = 0;
    std::chrono::steady_clock::time_point lastAnswer_{}; // of NetworkManager, to a call sent on the loop
    bool changed_ = false;
    sd_bus_slot *ping_ = nullptr;
    void sendPing();
    static int pingAnswered(sd_bus_message *m, void *bus, sd_bus_error *);

    // Calls on their way; their slots end with them.
    struct Outstanding {
        Bus *bus = nullptr;
        std::chrono::steady_clock::time_point sent;
        Done done;
        sd_bus_slot *slot = nullptr;
        ~Outstanding() { sd_bus_slot_unref(slot); }
    };
    std::map<const Outstanding *, std::unique_ptr<Outstanding>> outstanding_;
    static int answered(sd_bus_message *m, void *call, sd_bus_error *);
    bool send(sd_bus_message *request, Done done);

    struct Reply {
        std::string path;
        Message message; // null: not heard yet, or asked again since a change
        bool asked = false;
        std::string error, errorName;
        std::chrono::steady_clock::time_point heard, used;
    };
    std::chrono::steady_clock::time_point swept_{};
    std::map<std::string, Reply> replies_; // by path, interface, member and argument
    Message cachedRead(const std::string &key, const std::string &path, sd_bus_message *request);
    void ask(const std::string &key, sd_bus_message *request);
    void forgetWhere(const std::function<bool(const std::string &path)> &about);
    // A call; a read of NetworkManager's is named by argument besides path, interface and member.
    Message read(const std::string &service, const std::string &path, const char *iface, const char *member,
                 const std::function<int(sd_bus_message *)> &fill, const std::string &argument);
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
