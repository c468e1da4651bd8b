#include "registry_names.h"

#include <algorithm>

namespace wlanreg::detail {

std::optional<std::vector<std::string>> splitKeyPath(const std::string &path)
{
    std::string_view rest(path);
    if (rest.starts_with('\\')) rest.remove_prefix(1);
    if (rest.ends_with('\\')) rest.remove_suffix(1);
    std::vector<std::string> parts;
    if (rest.empty()) return parts;
    for (;;) {
        const size_t cut = rest.find('\\');
        std::string part(rest.substr(0, cut));
        if (part.empty() || !isValidName(part)) return std::nullopt;
        parts.push_back(std::move(part));
        if (cut == std::string_view::npos) return parts;
        rest.remove_prefix(cut + 1);
    }
}

bool isValidName(const std::string &name)
{
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string foldName(const std::string &name)
{
    std::string folded(name);
    for (char &c : folded)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

} // namespace wlanreg::detail
