// A NetworkManager connection's settings (a{sa{sv}}) as plain data: built for
// AddConnection and Update, read back from GetSettings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <systemd/sd-bus.h>

namespace wlandrv::nm {

struct Address {
    std::string address;
    uint32_t prefix = 0;
    bool operator==(const Address &) const = default;
};

// The value types the card's connections and NetworkManager's properties use: s (and o),
// u (and y), b, ay, au, aa{sv} (address-data), as.
using SettingValue = std::variant<std::string, uint32_t, bool, std::vector<uint8_t>, std::vector<uint32_t>,
                                  std::vector<Address>, std::vector<std::string>>;
using Setting = std::map<std::string, SettingValue>;
using ConnectionSettings = std::map<std::string, Setting>;

int appendSettings(sd_bus_message *m, const ConnectionSettings &settings);
// Values of other types are skipped.
bool readSettings(sd_bus_message *m, ConnectionSettings *out);
// One a{sv}, such as the answer of GetAll.
bool readDictionary(sd_bus_message *m, Setting *out);

// A value of the given type, or null when absent or of another type.
template <class T>
const T *find(const Setting &s, const std::string &key)
{
    auto value = s.find(key);
    return value == s.end() ? nullptr : std::get_if<T>(&value->second);
}
template <class T>
const T *find(const ConnectionSettings &s, const std::string &setting, const std::string &key)
{
    auto group = s.find(setting);
    return group == s.end() ? nullptr : find<T>(group->second, key);
}

} // namespace wlandrv::nm
