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

// What wlandrv serve takes to play the mocked device.
inline const std::vector<std::string> kBackendArgs = {"--backend", "networkmanager"};
inline constexpr const char *kDevicePath = "/org/freedesktop/NetworkManager/Devices/wlan0";

class MockNetworkManager {
public:
    explicit MockNetworkManager(const std::vector<AccessPointSpec> &accessPoints);
    ~MockNetworkManager();
    MockNetworkManager(const MockNetworkManager &) = delete;
    MockNetworkManager &operator=(const MockNetworkManager &) = delete;

    bool running() const { return bus_ != nullptr; }
    const std::string &why() const { return why_; }

    bool removeDevice();
    // The next activation fails with that NMDeviceStateReason.
    bool failNextActivation(uint32_t reason);
    bool setIp4Config(const std::string &address, uint32_t prefix, const std::string &gateway,
                      const std::vector<std::string> &dns, const std::string &dhcpServer);
    bool prepareForSleep(bool sleeping);
    // The saved connections' settings (GetSettings: without secrets here, the mock keeps them in).
    std::vector<wlandrv::nm::ConnectionSettings> connections();

private:
    std::string folder_;
    std::vector<pid_t> pids_; // the bus first
    std::unique_ptr<wlandrv::nm::Bus> bus_;
    std::string why_;

    bool startBus();
    bool startMock(const std::string &templateName, const std::string &parameters, const std::string &service);
    bool mockCall(const char *service, const char *path, const char *member,
                  const std::function<int(sd_bus_message *)> &fill);
    void stop();
};

} // namespace nmtest
