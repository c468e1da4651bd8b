/*
 * Writes a simulated card's registry entries and driver file, and keeps its Config Manager entry
 * current. installAdapter() fills the class subkeys first, then the entries that tie the card to
 * its driver, which differ between NT and the other families, and writes the driver file last. Its
 * registry writes go through a Writer that remembers the first error, so one check covers them
 * all. recordPresence() works separately and touches only HKEY_DYN_DATA.
 */
#include "registry_install.h"

#include <cctype>
#include <cstdint>
#include <filesystem>

#include "emulated_windows.h"
#include "key_protect.h"
#include "network_class_key.h"
#include "version_resource.h"

namespace wlandrv {

namespace {

using wlanreg::Root;

constexpr const char *kAdapterSubkey = "0001";
constexpr const char *kWiredSubkey = "0000";
constexpr const char *kServiceName = "wlnsim";
constexpr const char *kImagePath = "system32\\drivers\\wlnsim.sys";
constexpr const char *kVxdName = "wlnsim.vxd";
constexpr const char *kEnumKey = "Config Manager\\Enum\\C29A1F40";
constexpr uint32_t kProblemDisabled = 22;

// Families whose adapter search checks presence in HKEY_DYN_DATA.
bool usesConfigManager()
{
    // False only for NT platform versions with major 5; NT 4 counts as a Config Manager user just
    // as the non-NT families do.
    const auto v = win32::GetVersionEx();
    return !(v.platformId == win32::VER_PLATFORM_WIN32_NT && v.major == 5);
}

// Carries on after a failed write and holds the first error for result(), so callers can issue a
// run of writes and check once at the end. It keeps a reference, so the store must outlive it.
class Writer {
public:
    explicit Writer(wlanreg::Store &store)
        : store_(store)
    {
    }
    long key(Root root, const std::string &path) { return remember(store_.createKey(root, path)); }
    // Text the way the adapter library stores it: no terminating zero, "" as one zero byte.
    void text(Root root, const std::string &path, const char *name, const std::string &value, bool keepExisting)
    {
        // The null arguments ask only whether the value exists. Any result other than success, not
        // just a missing value, leads to the write.
        if (keepExisting && store_.queryValue(root, path, name, nullptr, nullptr, nullptr) == wlanreg::ERROR_SUCCESS)
            return;
        // The size passed below is the string's own length, so "15" is stored as two bytes and ""
        // as a single zero byte.
        const std::string data = value.empty() ? std::string(1, '\0') : value;
        remember(store_.setValue(root, path, name, wlanreg::REG_SZ, data.data(), data.size()));
    }
    void binary32(Root root, const std::string &path, const char *name, uint32_t value)
    {
        // Shifting fixes the order as little-endian whatever the host: 22 is stored as 16 00 00 00
        // in hex.
        const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        remember(store_.setValue(root, path, name, wlanreg::REG_BINARY, bytes, sizeof bytes));
    }
    long result() const { return first_; }

private:
    wlanreg::Store &store_;
    long first_ = wlanreg::ERROR_SUCCESS;
    long remember(long r)
    {
        if (first_ == wlanreg::ERROR_SUCCESS)
            first_ = r;
        return r;
    }
};

// Fills in only the values that are absent, so settings changed since an earlier install survive a
// new one. The NetBand default of 7 for variant 2 agrees with the mask in usableBands().
void writeDefaultSettings(Writer &w, const std::string &key, const CardIdentity &card)
{
    const std::pair<const char *, std::string> settings[] = {
        {"NetBand", card.variant == 2 ? "7" : "15"},
        {"bssType", "1"},
        {"ssid", ""},
        {"SleepMode", "0"},
        {"clist", ""},
        {"AdHocChannel", ""},
        {"privacyInvoked", "0"},
        {"defaultkey", "0"},
        {"keyLength0", "0"},
        {"keyLength1", "0"},
        {"keyLength2", "0"},
        {"keyLength3", "0"},
        {"key0", ""},
        {"key1", ""},
        {"key2", ""},
        {"key3", ""},
        {"CardCfgId", keyprotect::DefaultCipherKeyText()},
        {"radioEnable", "1"},
        {"rateCtrlEnable", "1"},
        {"TransmitRate11b", "4"},
        {"TransmitRate11a", "7"},
    };
    for (const auto &[name, value] : settings)
        w.text(Root::LocalMachine, key, name, value, true);
}

bool writeDriverFile(const std::string &path, const CardIdentity &card, std::string *error)
{
    std::error_code ec;
    // Passing ec keeps this call from throwing; success is judged by the write below, which also
    // supplies the cause.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    win32::VersionResource res;
    res.strings.push_back({"040904B0", "FileVersion", card.driverVersion});
    res.strings.push_back({"040904B0", "FileDescription", card.description + " driver"});
    std::string cause;
    if (win32::WriteVersionResource(path, res, &cause))
        return true;
    *error = "cannot write the driver file " + path + ": " + cause;
    return false;
}

std::string upper(std::string s)
{
    // The cast to unsigned char is needed because toupper() is undefined for negative values other
    // than EOF.
    for (auto &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string matchingDeviceId(const CardIdentity &card)
{
    return card.variant == 2 ? "pci\\ven_1d5a&dev_0012" : "pci\\ven_1d5a&dev_0013";
}

bool installAdapter(wlanreg::Store &store, const CardIdentity &card, Installation *out, std::string *error)
{
    Writer w(store);
    const std::string base = w32n::networkClassKey();
    const std::string wired = base + "\\" + kWiredSubkey;
    const std::string key = base + "\\" + kAdapterSubkey;

    // A wired card shares the class key, as on a real machine.
    w.key(Root::LocalMachine, wired);
    // Existing values under 0000 are left alone, unlike the card's own identity values below,
    // which are rewritten on each install.
    w.text(Root::LocalMachine, wired, "DriverDesc", "Fast Ethernet Adapter", true);
    w.text(Root::LocalMachine, wired, "NetCfgInstanceId", "{0D3F6B21-7E44-4C1A-9B55-2E8F1A6C0B93}", true);

    w.key(Root::LocalMachine, key);
    w.text(Root::LocalMachine, key, "DriverDesc", card.description, false);
    w.text(Root::LocalMachine, key, "ProviderName", card.provider, false);
    w.text(Root::LocalMachine, key, "NetCfgInstanceId", card.instanceId, false);
    w.text(Root::LocalMachine, key, "MatchingDeviceId", matchingDeviceId(card), false);
    w.text(Root::LocalMachine, key, "MapRegisters", "64", false);
    writeDefaultSettings(w, key, card);

    std::string driverFile;
    // On NT the chain runs from the Ndi subkey's Service value to the service key, and from its
    // ImagePath to the file. Elsewhere DeviceVxDs names the file directly. In both branches
    // driverFile must be the file the registry names.
    if (win32::IsWindowsNT()) {
        const std::string service = std::string("System\\CurrentControlSet\\Services\\") + kServiceName;
        w.key(Root::LocalMachine, key + "\\Ndi");
        w.text(Root::LocalMachine, key + "\\Ndi", "Service", kServiceName, false);
        w.key(Root::LocalMachine, service);
        w.text(Root::LocalMachine, service, "ImagePath", kImagePath, false);
        driverFile = win32::WindowsPath(kImagePath);
    } else {
        w.text(Root::LocalMachine, key, "DeviceVxDs", kVxdName, false);
        driverFile = win32::WindowsPath(std::string("system\\") + kVxdName);
    }
    // Checked before the driver file is written, so a registry failure leaves that file untouched.
    // The store's own text is preferred; without one the message ends in the numeric code, such as
    // "error 5".
    if (w.result() != wlanreg::ERROR_SUCCESS) {
        const std::string cause =
            store.lastFailure().empty() ? "error " + std::to_string(w.result()) : store.lastFailure();
        *error = "cannot write the card's registry key " + key + ": " + cause;
        return false;
    }
    if (!writeDriverFile(driverFile, card, error))
        return false;
    // Reached only when both registry and file succeeded; on failure *out keeps its old contents.
    // The device name is the same string stored as NetCfgInstanceId.
    out->adapterKey = key;
    out->deviceName = card.instanceId;
    return true;
}

void recordPresence(wlanreg::Store &store, const CardIdentity &card, Presence presence)
{
    if (!usesConfigManager())
        return;
    // Removal deletes the entry itself, while a disabled card keeps it and is told apart by its
    // Problem value.
    if (presence == Presence::Removed) {
        store.deleteKey(Root::DynData, kEnumKey);
        return;
    }
    Writer w(store);
    w.key(Root::DynData, kEnumKey);
    // For variant 2 this gives PCI\VEN_1D5A&DEV_0012\BUS_00&DEV_0B&FUNC_00.
    w.text(Root::DynData, kEnumKey, "HardWareKey", upper(matchingDeviceId(card)) + "\\BUS_00&DEV_0B&FUNC_00", false);
    // Written on each call, so going from Disabled back to Present replaces 22 with 0.
    w.binary32(Root::DynData, kEnumKey, "Problem", presence == Presence::Disabled ? kProblemDisabled : 0);
}

} // namespace wlandrv
