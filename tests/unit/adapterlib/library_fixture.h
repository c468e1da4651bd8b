// Common ground of the adapter library tests: a private registry file and Windows
// directory per test, an emulated system, a settable tick count, and the W32N double.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "registry_store.h"
#include "taminab.h"
#include "w32n_double.h"

namespace testdouble {

inline constexpr const char *kDefaultMatchingId = "PCI\\VEN_1A2B&DEV_0013&SUBSYS_00011A2B";
inline constexpr const char *kDynEnumKey = "Config Manager\\Enum";

// Network class key of an emulated family ("95", "98", "me", "nt4", "2000", "xp").
std::string ClassBaseKey(const std::string &family);

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Emulated system; the library reads it again on the next WLAN_Open_Adapter.
    void useWindows(const std::string &family);
    const std::string &family() const { return family_; }

    // An adapter subkey with the values the search needs; on the families that check
    // presence through the configuration manager, an entry there without a problem.
    std::string installAdapter(const std::string &subkey, const std::string &matchingId = kDefaultMatchingId);
    void setText(wlanreg::Root root, const std::string &key, const std::string &name, const std::string &text);
    // The open name of a device on the current family, and a card that answers the probe.
    std::string openNameOf(const std::string &deviceName) const;
    void insertCard(const std::string &deviceName);

    // Installs subkey "0001", inserts its card and opens it; the log is cleared after.
    WLAN_Device openAdapter(const std::string &matchingId = kDefaultMatchingId);

    static void setTick(uint32_t tick);
    static void setTickStep(uint32_t step); // added on every read of the tick count

    W32nDouble &drv = W32nDouble::instance();
    wlanreg::Store &registry() { return wlanreg::Store::process(); }
    std::filesystem::path dir_;

private:
    std::string family_ = "xp";
};

} // namespace testdouble
