// The order of profile names in the list: letter case ignored, letters compared as the
// user's locale (LC_COLLATE, LC_CTYPE of the environment) orders them, so "Émile" comes
// before "Zoo" where the locale says so.
#pragma once

#include <locale.h>

#include <string>
#include <string_view>

namespace monitor {

class ProfileNameOrder {
public:
    // The locale of the environment, read now; the "C" order when it cannot be loaded.
    ProfileNameOrder();
    ~ProfileNameOrder();
    ProfileNameOrder(const ProfileNameOrder &) = delete;
    ProfileNameOrder &operator=(const ProfileNameOrder &) = delete;

    // Names are UTF-8; a byte that is not part of a valid sequence keeps its place.
    bool before(std::string_view a, std::string_view b) const;

private:
    std::wstring folded(std::string_view name) const;

    locale_t locale_;
};

} // namespace monitor
