// What the NetworkManager backend's tests share: a mocked NetworkManager, wlandrv on it,
// and the adapter library's view of the card.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "mock_network_manager.h"
#include "private_driver.h"
#include "taminab.h"

namespace nmtest {

using drvtest::waitUntil;
using wlandrv::nm::find;

inline constexpr uint8_t kDeviceMac[6] = {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};

inline std::string ssidOf(const uint8_t *ssid, size_t length)
{
    return std::string(reinterpret_cast<const char *>(ssid), length);
}

inline WLAN_Info infrastructure(const std::string &ssid)
{
    WLAN_Info c{};
    c.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    c.Channel = 52;
    std::memcpy(c.SSID, ssid.data(), ssid.size());
    c.SSID_length = static_cast<uint8_t>(ssid.size());
    c.NetBand = WLAN_BANDS_ALL;
    return c;
}

// While it lives, the calls to NetworkManager of a wlandrv started then wait 10 minutes
// (sd-bus's own setting), far longer than the library and ctl wait for the daemon: a daemon
// that waited on a frozen NetworkManager fails to answer at all instead of answering late,
// however fast or slow the machine is.
struct LongNetworkManagerCalls {
    LongNetworkManagerCalls() { setenv("SYSTEMD_BUS_TIMEOUT", "10min", 1); }
    ~LongNetworkManagerCalls() { unsetenv("SYSTEMD_BUS_TIMEOUT"); }
    LongNetworkManagerCalls(const LongNetworkManagerCalls &) = delete;
    LongNetworkManagerCalls &operator=(const LongNetworkManagerCalls &) = delete;
};

// A mocked NetworkManager hearing `air`, and wlandrv playing its device.
class NmFixture : public ::testing::Test {
protected:
    NmFixture(std::vector<AccessPointSpec> air, Surroundings around = {})
        : air_(std::move(air)),
          around_(around)
    {
    }

    std::unique_ptr<MockNetworkManager> mock;
    std::unique_ptr<drvtest::PrivateDriver> driver;
    WLAN_Device device{};

    void SetUp() override
    {
        mock = std::make_unique<MockNetworkManager>(air_, around_);
        ASSERT_TRUE(mock->running()) << mock->why();
        startDriver();
    }
    void startDriver()
    {
        driver = std::make_unique<drvtest::PrivateDriver>(drvtest::Options{}, kBackendArgs);
        ASSERT_TRUE(driver->running()) << driver->log();
    }
    void TearDown() override
    {
        WLAN_Close_Adapter();
        driver.reset();
        mock.reset();
    }

    void open() { ASSERT_TRUE(WLAN_Open_Adapter(&device)) << log(); }

    std::string log() const
    {
        std::ifstream in(driver->folder() + "/wlandrv.log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void configure(const std::string &ssid, const WLAN_Wep_Info &wep)
    {
        WLAN_Info config = infrastructure(ssid);
        ASSERT_TRUE(WLAN_Set_Config(&config));
        ASSERT_TRUE(WLAN_Set_WEP_Config(&wep));
    }

    // Ready on that network, with its access point named in the status.
    bool readyOn(const std::string &ssid, WLAN_Info *status)
    {
        return waitUntil([&] {
            *status = WLAN_Info{};
            static const uint8_t none[6] = {};
            return WLAN_Get_Info(status) && status->StationState == WLAN_STATION_STATE_READY &&
                   ssidOf(status->SSID, status->SSID_length) == ssid && std::memcmp(status->BSSID, none, 6) != 0;
        });
    }

    std::vector<wlandrv::nm::ConnectionSettings> ours() { return mock->cardConnections(); }

private:
    std::vector<AccessPointSpec> air_;
    Surroundings around_;
};

} // namespace nmtest
