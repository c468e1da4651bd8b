#include "profile_list_read.h"

#include <cstring>

#include "library_state.h"

namespace taminab {

std::string_view WholeItemsThatFit(std::string_view commaText, size_t capacity)
{
    if (capacity == 0)
        return {};
    if (commaText.size() < capacity)
        return commaText;
    // Stays 0 when no separator lies in range, so a first item that is too long gives an empty
    // text.
    size_t cut = 0;
    bool quoted = false;
    for (size_t i = 0; i < capacity; ++i) {
        // With capacity 6, "a","bc" is cut at the comma at index 3, leaving "a".
        if (!quoted && (commaText[i] == ',' || commaText[i] == ' '))
            cut = i;
        if (commaText[i] == '"')
            quoted = !quoted;
    }
    return commaText.substr(0, cut);
}

std::optional<std::string> ProfileListTextOf(const wlanreg::Value &value, size_t capacity)
{
    if (value.type != wlanreg::REG_SZ && value.type != wlanreg::REG_EXPAND_SZ)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const char *>(value.data.data());
    const std::string_view text(bytes, strnlen(bytes, value.data.size()));
    return std::string(WholeItemsThatFit(text, capacity));
}

std::optional<std::string> ReadProfileListText(size_t capacity)
{
    wlanreg::Value value;
    if (wlanreg::Store::process().queryValue(wlanreg::Root::LocalMachine, AdapterKeyPath(), kProfileListValue,
                                             &value) != wlanreg::ERROR_SUCCESS)
        return std::nullopt;
    return ProfileListTextOf(value, capacity);
}

} // namespace taminab
