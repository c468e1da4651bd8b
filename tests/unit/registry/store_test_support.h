// Helpers shared by the store tests: a store file in a private folder, value builders.
#pragma once

#include "registry_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keeps the text's bytes only; no terminating zero is added.
inline std::vector<uint8_t> bytes(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Lowest byte first whatever the host's byte order: 0x01020304 gives 04 03 02 01.
inline std::vector<uint8_t> dwordBytes(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

namespace wlanreg {
// GoogleTest finds this by the argument's namespace, so it must stay in wlanreg beside Value.
inline void PrintTo(const Value &value, std::ostream *out)
{
    *out << "{\"" << value.name << "\", type " << value.type << ", " << value.data.size() << " bytes}";
}
} // namespace wlanreg

inline long setValue(wlanreg::Store &store, const std::string &key, const wlanreg::Value &value)
{
    return store.setValue(wlanreg::Root::LocalMachine, key, value.name, value.type, value.data.data(),
                          value.data.size());
}

inline std::vector<std::string> valueNames(wlanreg::Store &store, const std::string &key)
{
    std::vector<wlanreg::Value> values;
    // EXPECT, because ASSERT's bare return does not compile in a function that returns a value;
    // after a failure the names still come from whatever was filled in.
    EXPECT_EQ(store.enumValues(wlanreg::Root::LocalMachine, key, &values), wlanreg::ERROR_SUCCESS);
    std::vector<std::string> names;
    for (const wlanreg::Value &value : values)
        names.push_back(value.name);
    return names;
}

class StoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Members initialise in declaration order, so folder must stay declared above this one.
    std::string storePath = folder.file("registry.db");
};
