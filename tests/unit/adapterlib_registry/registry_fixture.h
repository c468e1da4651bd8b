// A private registry file per test, the adapter key path and hardware variant set,
// and helpers to look at the stored values as the store keeps them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "registry_store.h"
#include "wlan_records.h"

namespace testdouble {

inline constexpr const char *kAdapterKey =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static wlanreg::Store &store() { return wlanreg::Store::process(); }
    static std::string profileKey(const std::string &name) { return std::string(kAdapterKey) + "\\Profiles\\" + name; }

    std::optional<wlanreg::Value> stored(const std::string &key, const std::string &name) const;
    // The data of a REG_SZ value as stored (fails the test for another type or none).
    std::string storedText(const std::string &key, const std::string &name) const;
    void put(const std::string &key, const std::string &name, uint32_t type, const std::string &bytes) const;
    void putText(const std::string &key, const std::string &name, const std::string &text) const
    {
        put(key, name, wlanreg::REG_SZ, text);
    }

    std::filesystem::path dir_;
};

// A record with every carried field set to something other than zero.
WLAN_Profile_Ex SampleProfile(const std::string &name);

} // namespace testdouble
