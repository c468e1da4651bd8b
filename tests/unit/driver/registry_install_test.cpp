/*
 * Installs a virtual adapter into a registry store and reads back the keys and files a Windows
 * program would look up. Each test runs once per Windows family, and the family decides which
 * registry layout is expected. The fixture puts the store and the Windows folder under one
 * temporary directory and names the family in the environment before anything is installed. The
 * tests then follow the chain from adapter key to driver file to version text, watch the presence
 * entry change, and install a second time over existing settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>

#include "registry_install.h"
#include "version_resource.h"

namespace wlandrv {
namespace {

using wlanreg::Root;

class RegistryInstallTest : public ::testing::TestWithParam<const char *> {
protected:
    std::string folder;
    std::unique_ptr<wlanreg::Store> store;

    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/wlandrv-install-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Points the Windows folder into the temporary directory, where the first test later looks
        // for the driver file.
        setenv("windir", (folder + "/windows").c_str(), 1);
        setenv("WLAN_WINDOWS", GetParam(), 1);
        store = std::make_unique<wlanreg::Store>(folder + "/registry.db");
        ASSERT_TRUE(store->ok()) << store->error();
    }
    void TearDown() override
    {
        // The store is closed before its folder is removed, because the database file lives there.
        store.reset();
        unsetenv("WLAN_WINDOWS");
        std::filesystem::remove_all(folder);
    }
    // Returns a string value up to its first NUL, or whole if it has none. A failed query gives
    // "<absent>", which keeps a missing value apart from an empty one such as ssid after
    // installing.
    std::string text(Root root, const std::string &key, const char *name)
    {
        wlanreg::Value v;
        if (store->queryValue(root, key, name, &v) != wlanreg::ERROR_SUCCESS)
            return "<absent>";
        std::string s(v.data.begin(), v.data.end());
        return s.substr(0, s.find('\0'));
    }
};

const char *const kEnum = "Config Manager\\Enum";

TEST_P(RegistryInstallTest, WritesWhatTheAdapterSearchAndVersionLookupRead)
{
    const std::string family = GetParam();
    const bool nt = family == "nt4" || family == "2000" || family == "xp";
    const bool nt5 = family == "2000" || family == "xp";
    CardIdentity card;
    Installation inst;
    std::string error;
    ASSERT_TRUE(installAdapter(*store, card, &inst, &error)) << error;

    // Three layouts: 95, 98 and Me use the Services class key, 2000 and XP the Control class key
    // with the network adapter GUID, and NT 4 the NetworkCards list.
    const std::string base = !nt   ? "System\\CurrentControlSet\\Services\\Class\\Net"
                             : nt5 ? "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}"
                                   : "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
    EXPECT_EQ(inst.adapterKey, base + "\\0001");
    EXPECT_LT(std::string("0001").size(), 16u);
    EXPECT_EQ(inst.deviceName, card.instanceId);
    const std::string &k = inst.adapterKey;
    EXPECT_EQ(text(Root::LocalMachine, k, "MatchingDeviceId"), "pci\\ven_1d5a&dev_0013");
    EXPECT_EQ(text(Root::LocalMachine, k, "MapRegisters"), "64");
    EXPECT_EQ(text(Root::LocalMachine, k, "NetBand"), "15");
    EXPECT_EQ(text(Root::LocalMachine, k, "NetCfgInstanceId"), card.instanceId);
    EXPECT_EQ(text(Root::LocalMachine, k, "ssid"), "");
    EXPECT_EQ(text(Root::LocalMachine, base + "\\0000", "MapRegisters"), "<absent>") << "the wired card";

    std::string driverFile;
    // The NT families reach the driver in two steps: the Ndi subkey names a service, and that
    // service's ImagePath gives the file relative to the Windows folder. The others name the file
    // directly in DeviceVxDs.
    if (nt) {
        const std::string service = text(Root::LocalMachine, k + "\\Ndi", "Service");
        const std::string image =
            text(Root::LocalMachine, "System\\CurrentControlSet\\Services\\" + service, "ImagePath");
        driverFile = folder + "/windows/" + image;
        // Registry paths use backslashes, which Linux would take as part of a file name.
        std::replace(driverFile.begin(), driverFile.end(), '\\', '/');
    } else {
        driverFile = folder + "/windows/system/" + text(Root::LocalMachine, k, "DeviceVxDs");
    }
    win32::VersionResource res;
    ASSERT_TRUE(win32::GetFileVersionInfo(driverFile, &res)) << driverFile;
    const void *data = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(win32::VerQueryValue(res, "\\StringFileInfo\\040904B0\\FileVersion", &data, &length));
    EXPECT_STREQ(static_cast<const char *>(data), "2.3.30.12");

    // Presence where the family checks it.
    recordPresence(*store, card, Presence::Present);
    std::vector<std::string> entries;
    // The result is not checked because the family may have no such key; the list then stays
    // empty, as expected for 2000 and XP.
    store->enumSubkeys(Root::DynData, kEnum, &entries);
    ASSERT_EQ(entries.size(), nt5 ? 0u : 1u);
    if (nt5)
        return;
    const std::string entry = std::string(kEnum) + "\\" + entries[0];
    // The first 21 characters are exactly the vendor and device part; whatever follows is not
    // compared.
    EXPECT_EQ(text(Root::DynData, entry, "HardWareKey").substr(0, 21), "PCI\\VEN_1D5A&DEV_0013");
    wlanreg::Value problem;
    ASSERT_EQ(store->queryValue(Root::DynData, entry, "Problem", &problem), wlanreg::ERROR_SUCCESS);
    EXPECT_EQ(problem.data[0], 0);
    recordPresence(*store, card, Presence::Disabled);
    ASSERT_EQ(store->queryValue(Root::DynData, entry, "Problem", &problem), wlanreg::ERROR_SUCCESS);
    EXPECT_NE(problem.data[0], 0);
    // Removal deletes the entry itself, whereas disabling keeps it and sets a non-zero Problem.
    recordPresence(*store, card, Presence::Removed);
    EXPECT_EQ(store->keyExists(Root::DynData, entry), wlanreg::ERROR_FILE_NOT_FOUND);
}

TEST_P(RegistryInstallTest, KeepsSettingsAndFollowsTheVariant)
{
    CardIdentity card;
    Installation inst;
    std::string error;
    ASSERT_TRUE(installAdapter(*store, card, &inst, &error)) << error;
    // A length of 4 stores the text without its terminating NUL, which text() copes with.
    ASSERT_EQ(store->setValue(Root::LocalMachine, inst.adapterKey, "ssid", wlanreg::REG_SZ, "Kept", 4),
              wlanreg::ERROR_SUCCESS);
    card.variant = 2;
    // The second install goes over the first: the user's ssid must survive, while the device ID
    // follows the variant from dev_0013 to dev_0012.
    ASSERT_TRUE(installAdapter(*store, card, &inst, &error)) << error;
    EXPECT_EQ(text(Root::LocalMachine, inst.adapterKey, "ssid"), "Kept");
    EXPECT_EQ(text(Root::LocalMachine, inst.adapterKey, "MatchingDeviceId"), "pci\\ven_1d5a&dev_0012");
}

INSTANTIATE_TEST_SUITE_P(Families, RegistryInstallTest, ::testing::Values("95", "98", "me", "nt4", "2000", "xp"));

} // namespace
} // namespace wlandrv
