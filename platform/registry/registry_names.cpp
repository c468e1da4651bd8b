/*
 * Splits key paths at backslashes, checks names and folds them for matching. Depth and splitting
 * both work on the path without its outer backslashes, so they agree on the number of parts.
 */
#include "registry_names.h"
#include "registry_store.h"

#include <algorithm>

namespace wlanreg {

namespace {
// One leading and one trailing "\" are no part of a path.
std::string_view innerPath(const std::string &path)
{
    // A view into the caller's string, valid only as long as that string.
    std::string_view rest(path);
    if (rest.starts_with('\\'))
        rest.remove_prefix(1);
    if (rest.ends_with('\\'))
        rest.remove_suffix(1);
    return rest;
}
} // namespace

size_t keyDepth(const std::string &key)
{
    const std::string_view rest = innerPath(key);
    // A\B holds one backslash and so has depth 2; "" and "\" have depth 0.
    return rest.empty() ? 0 : static_cast<size_t>(std::count(rest.begin(), rest.end(), '\\')) + 1;
}

} // namespace wlanreg

namespace wlanreg::detail {

std::optional<std::vector<std::string>> splitKeyPath(const std::string &path)
{
    if (keyDepth(path) > kMaxKeyDepth)
        return std::nullopt;
    std::string_view rest = innerPath(path);
    std::vector<std::string> parts;
    if (rest.empty())
        return parts;
    for (;;) {
        const size_t cut = rest.find('\\');
        std::string part(rest.substr(0, cut));
        // A doubled backslash inside the path gives an empty part. isValidName accepts an empty
        // name, so it is tested here.
        if (part.empty() || !isValidName(part))
            return std::nullopt;
        parts.push_back(std::move(part));
        if (cut == std::string_view::npos)
            return parts;
        rest.remove_prefix(cut + 1);
    }
}

bool isValidName(const std::string &name)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string foldName(const std::string &name)
{
    std::string folded(name);
    for (char &c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

} // namespace wlanreg::detail
