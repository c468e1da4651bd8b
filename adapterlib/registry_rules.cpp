// The read and write rules of the settings store.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "hex_text.h"
#include "registry_settings.h"
#include "registry_store.h"

namespace taminab {
namespace {

constexpr wlanreg::Root kRoot = wlanreg::Root::LocalMachine;

std::string ValueAsText(uint32_t type, const uint8_t *data, uint32_t size)
{
    switch (type) {
    case wlanreg::REG_DWORD: {
        uint32_t number = 0;
        std::memcpy(&number, data, sizeof(number));  // the buffer is zero beyond the data
        return std::to_string(number);
    }
    case wlanreg::REG_BINARY:
        return keyprotect::BytesToHex(data, size);
    default:  // REG_SZ, REG_EXPAND_SZ and anything else: the text up to its first zero
        return std::string(reinterpret_cast<const char *>(data),
                           strnlen(reinterpret_cast<const char *>(data), size));
    }
}

} // namespace

bool ReadRegistryText(const std::string &keyPath, const std::string &name, std::string *text)
{
    text->clear();
    uint8_t data[kRegistryValueMax + sizeof(uint32_t)] = {};
    uint32_t type = wlanreg::REG_NONE;
    uint32_t size = kRegistryValueMax;
    if (wlanreg::Store::process().queryValue(kRoot, keyPath, name, &type, data, &size) !=
        wlanreg::ERROR_SUCCESS)
        return false;
    *text = ValueAsText(type, data, size);
    return true;
}

bool WriteRegistryText(const std::string &keyPath, const std::string &name, const std::string &text)
{
    wlanreg::Store &store = wlanreg::Store::process();
    if (store.keyExists(kRoot, keyPath) != wlanreg::ERROR_SUCCESS &&
        store.createKey(kRoot, keyPath) != wlanreg::ERROR_SUCCESS)
        return false;
    // An empty text is stored as one zero byte; any other without its terminator.
    static constexpr char kEmpty[1] = {0};
    const void *data = text.empty() ? kEmpty : text.data();
    const size_t size = text.empty() ? 1 : text.size();
    return store.setValue(kRoot, keyPath, name, wlanreg::REG_SZ, data, size) == wlanreg::ERROR_SUCCESS;
}

long RegistryNumber(const std::string &text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Far beyond any field's range; keeps an endless digit string from overflowing.
    constexpr long kSaturation = 10'000'000'000'000L;
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min(value * 10 + (text[at] - '0'), kSaturation);
    return negative ? -value : value;
}

} // namespace taminab
