/*
 * Gives each test a registry file of its own and a known adapter state, with helpers that reach
 * the store directly instead of through the exports being tested. Set-up creates a temporary
 * folder, points WLAN_REGISTRY into it and then resets the process store, an order that makes the
 * store open the new file. Teardown resets the store again before deleting the folder. The helpers
 * work below the local machine root of that same process store, so they see what the exports wrote
 * and can plant values for them to read.
 */
#include "registry_fixture.h"

#include <cstdlib>
#include <cstring>

#include "module_state_double.h"
#include "text_copy.h"

namespace testdouble {

void RegistryTest::SetUp()
{
    char pattern[] = "/tmp/adapterlib-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    setenv("WLAN_REGISTRY", (dir_ / "registry.db").c_str(), 1);
    wlanreg::Store::resetProcess();
    ASSERT_TRUE(store().ok()) << store().error();
    // Path and variant are globals that some tests change, so they are put back here before each
    // test.
    SetAdapterKeyPath(kAdapterKey);
    SetHardwareVariant(1);
}

void RegistryTest::TearDown()
{
    wlanreg::Store::resetProcess();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::optional<wlanreg::Value> RegistryTest::stored(const std::string &key, const std::string &name) const
{
    wlanreg::Value value;
    if (store().queryValue(wlanreg::Root::LocalMachine, key, name, &value) != wlanreg::ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::string RegistryTest::storedText(const std::string &key, const std::string &name) const
{
    const auto value = stored(key, name);
    if (!value) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a marker text returned.
        ADD_FAILURE() << "no value " << key << "\\" << name;
        return "<absent>";
    }
    EXPECT_EQ(value->type, wlanreg::REG_SZ) << name;
    // Zero bytes in the data are kept: a value holding one zero byte gives a string of length 1,
    // not an empty one.
    return std::string(value->data.begin(), value->data.end());
}

void RegistryTest::put(const std::string &key, const std::string &name, uint32_t type, const std::string &bytes) const
{
    // The key is created before its value is set; tests call this repeatedly for one key, so
    // creating an existing key has to succeed too.
    ASSERT_EQ(store().createKey(wlanreg::Root::LocalMachine, key), wlanreg::ERROR_SUCCESS);
    ASSERT_EQ(store().setValue(wlanreg::Root::LocalMachine, key, name, type, bytes.data(), bytes.size()),
              wlanreg::ERROR_SUCCESS);
}

WLAN_Profile_Ex SampleProfile(const std::string &name)
{
    WLAN_Profile_Ex p{};
    taminab::CopyText(p.Profile.cProfileName, name);
    WLAN_Info &c = p.Profile.Config;
    c.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    c.Channel = 6;
    std::memcpy(c.SSID, "HomeNet", 7);
    c.SSID_length = 7;
    c.RateIndex = WLAN_RATE_54M;
    c.PowerMgmtMode = 2;
    c.NetBand = WLAN_BANDS_ALL;
    WLAN_Wep_Info &w = p.Profile.Wep;
    w.WepKeyToUse = 2;
    w.EncryptionLevel = 3;
    // Each key follows its own pattern, so a swapped slot or a shifted byte shows up when keys are
    // compared.
    for (int i = 0; i < WLAN_WEP_KEY_MAX; ++i) {
        w.WepKey1[i] = uint8_t(0x10 + i);
        w.WepKey2[i] = uint8_t(0xA0 + i);
        w.WepKey3[i] = uint8_t(0xF0 ^ i);
        w.WepKey4[i] = uint8_t(0x3C + 7 * i);
    }
    p.ProfileMode = 1;
    p.WepKeyFormat = 2;
    p.SetIP = 1;
    WLAN_Ip_Address_Info &ip = p.Ip;
    taminab::CopyText(ip.cIpAddress, "192.168.1.20");
    taminab::CopyText(ip.cNetMask, "255.255.255.0");
    taminab::CopyText(ip.cGateway, "192.168.1.1");
    ip.blDhcpEnabled = 1;
    taminab::CopyText(ip.cDhcpServer, "192.168.1.254");
    const uint8_t mac[6] = {0x00, 0x0C, 0x41, 0x12, 0x34, 0x56};
    std::memcpy(ip.LocalMAC, mac, sizeof(mac));
    taminab::CopyText(ip.cDnsServer, "192.168.1.1,8.8.8.8");
    return p;
}

} // namespace testdouble
