// NetworkManager and logind for one test: a private system bus (dbus-daemon) with
// python-dbusmock's templates on it, one wireless device hearing the given access
// points. This process's DBUS_SYSTEM_BUS_ADDRESS points at that bus, so a wlandrv
// started afterwards talks to the mocks and to nothing else.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "nm_bus.h"

namespace nmtest {

struct AccessPointSpec {
    const char *ssid; // "" for a hidden network
    const char *bssid;
    uint32_t mode; // NM80211Mode: 1 ad hoc, 2 infrastructure
    uint32_t mhz;
    uint32_t kbits;    // fastest rate
    uint32_t strength; // percent
    const char *key;   // "none", "wep" or "wpa"
};

// The connection wlandrv keeps for the card.
inline constexpr const char *kConnectionId = "Wireless LAN Monitor (wlan0)";

// What wlandrv serve takes to play the mocked device.
inline const std::vector<std::string> kBackendArgs = {"--backend", "networkmanager"};

// The laptop around the device, beside the access points.
struct Surroundings {
    const char *own = nullptr;    // the person's own autoconnect connection "Own" to this network, active
    bool ethernet = false;        // a wired device beside the wireless one
    const char *object = "wlan0"; // the device's object name below .../Devices/
    bool networkManager = true;   // false: the bus has logind only
};

class MockNetworkManager {
public:
    explicit MockNetworkManager(const std::vector<AccessPointSpec> &accessPoints, const Surroundings &around = {});
    ~MockNetworkManager();
    MockNetworkManager(const MockNetworkManager &) = delete;
    MockNetworkManager &operator=(const MockNetworkManager &) = delete;

    bool running() const { return bus_ != nullptr; }
    const std::string &why() const { return why_; }

    bool removeDevice();
    // NetworkManager stops (its name leaves the bus) or starts again, its device at another object.
    void stopNetworkManager();
    bool startNetworkManager(const char *object);
    // SIGSTOP / SIGCONT: a frozen NetworkManager.
    void freezeNetworkManager(bool frozen);
    bool refuseActivation(bool refuse);
    // The device hears nothing (as just after a wake-up), or its access points again.
    bool setHearing(bool hearing);
    // The person's own connection is activated (as by the person, or autoconnect at login).
    bool activateOwn();
    // The device's NMDeviceState (20: unavailable, as while asleep; 30: free again).
    bool setDeviceState(uint32_t state);
    // The id of the connection the device is on ("" for none), and where the last activation started.
    std::string activeConnectionId();
    std::string lastSpecificObject();
    std::string devicePath() const { return std::string("/org/freedesktop/NetworkManager/Devices/") + around_.object; }
    // The next join fails with that NMDeviceStateReason (a WEP join with both authentications).
    bool failNextActivation(uint32_t reason);
    // The access points of that name refuse any other pass phrase (the reason "no secrets").
    bool checkPassPhrase(const std::string &ssid, const std::string &passPhrase);
    bool setIp4Config(const std::string &address, uint32_t prefix, const std::string &gateway,
                      const std::vector<std::string> &dns, const std::string &dhcpServer);
    bool prepareForSleep(bool sleeping);
    // The saved connections' settings (GetSettings: without secrets here, the mock keeps them in).
    std::vector<wlandrv::nm::ConnectionSettings> connections();
    // Those of them that wlandrv made for the card (kConnectionId).
    std::vector<wlandrv::nm::ConnectionSettings> cardConnections();

private:
    std::vector<AccessPointSpec> accessPoints_;
    Surroundings around_;
    std::string folder_;
    std::vector<pid_t> pids_; // the bus first
    pid_t manager_ = -1;
    std::unique_ptr<wlandrv::nm::Bus> bus_;
    std::unique_ptr<wlandrv::nm::Bus::Waiting> waiting_; // the test reads what NetworkManager has now
    std::string why_;

    bool startBus();
    pid_t startMock(const std::string &templateName, const std::string &parameters, const std::string &service);
    std::string mockText(const char *member);
    bool mockCall(const char *service, const char *path, const char *member,
                  const std::function<int(sd_bus_message *)> &fill);
    void stop();
};

} // namespace nmtest
