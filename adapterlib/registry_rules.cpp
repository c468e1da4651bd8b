// The read and write rules of the settings store.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "hex_text.h"
#include "reg_text.h"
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
        // A shorter value still gives a number: on a little-endian machine the two bytes 05 01
        // read as 261. The caller must therefore provide at least four readable bytes, whatever
        // the size says.
        std::memcpy(&number, data, sizeof(number)); // the buffer is zero beyond the data
        return std::to_string(number);
    }
    case wlanreg::REG_BINARY:
        return keyprotect::BytesToHex(data, size);
    default: // REG_SZ, REG_EXPAND_SZ and anything else: the text up to its first zero
        // The search for the zero is bounded by the size, as a stored text may have no terminator.
        return std::string(reinterpret_cast<const char *>(data), strnlen(reinterpret_cast<const char *>(data), size));
    }
}

} // namespace

bool StoredValueText(const wlanreg::Value &value, std::string *text)
{
    text->clear();
    // Exactly 260 bytes are still accepted; 261 count as absent. This check also keeps the copy
    // below inside the fixed buffer.
    if (value.data.size() > kRegistryValueMax)
        return false;
    // Read as into a zeroed buffer of the read size.
    uint8_t data[kRegistryValueMax + sizeof(uint32_t)] = {};
    std::copy(value.data.begin(), value.data.end(), data);
    *text = ValueAsText(value.type, data, static_cast<uint32_t>(value.data.size()));
    return true;
}

bool ReadRegistryText(const std::string &keyPath, const std::string &name, std::string *text)
{
    text->clear();
    wlanreg::Value value;
    return wlanreg::Store::process().queryValue(kRoot, keyPath, name, &value) == wlanreg::ERROR_SUCCESS &&
           StoredValueText(value, text);
}

std::vector<std::vector<wlanreg::Value>> ReadKeyValues(const std::vector<std::string> &keyPaths)
{
    std::vector<std::optional<std::vector<wlanreg::Value>>> found;
    // Sized before the read, so the result has one list per path in the same order even when the
    // read fails. ReadProfileKeys and ReadWepSettings index it without checking.
    std::vector<std::vector<wlanreg::Value>> values(keyPaths.size());
    if (wlanreg::Store::process().readKeys(kRoot, keyPaths, &found) == wlanreg::ERROR_SUCCESS)
        for (size_t i = 0; i < values.size(); ++i)
            if (found[i])
                values[i] = std::move(*found[i]);
    return values;
}

void AddRegistryText(wlanreg::WriteBatch *batch, const std::string &keyPath, const std::string &name,
                     const std::string &text)
{
    // Only adds to the batch; the store is not touched until WriteSettings runs.
    batch->setValue(kRoot, keyPath, wlanreg::Value{name, wlanreg::REG_SZ, wlanreg::textValueData(text)});
}

bool WriteSettings(const wlanreg::WriteBatch &batch)
{
    return wlanreg::Store::process().write(batch) == wlanreg::ERROR_SUCCESS;
}

bool WriteRegistryText(const std::string &keyPath, const std::string &name, const std::string &text)
{
    wlanreg::WriteBatch batch;
    AddRegistryText(&batch, keyPath, name, text);
    return WriteSettings(batch);
}

// Parsing stops at the first character that does not fit: " -12x" gives -12, while "abc" and an
// empty text give 0. A caller that must tell a missing value from a stored 0 has to check for
// presence first.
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
    // The product is formed before the limit applies, so it can reach about 10^14. That needs a
    // 64-bit long; once at the limit, further digits leave the value there.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min(value * 10 + (text[at] - '0'), kSaturation);
    return negative ? -value : value;
}

} // namespace taminab
