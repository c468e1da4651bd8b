/*
 * Splits a typed key such as HKLM\A into its root and the path below, and supplies the matching
 * root names, the depth message and the bytes of text values.
 */
#include "reg_text.h"
#include "registry_names.h"

#include <array>

namespace wlanreg {

namespace {
struct RootPrefix {
    const char *name;
    Root root;
};
// Names stand in upper case because they are compared with the folded head.
constexpr std::array<RootPrefix, 3> rootPrefixes{{
    {"HKLM", Root::LocalMachine},
    {"HKEY_LOCAL_MACHINE", Root::LocalMachine},
    {"HKEY_DYN_DATA", Root::DynData},
}};
} // namespace

bool parseRootedKey(const std::string &text, Root *root, std::string *key)
{
    // Without a backslash the whole text is the head and the key becomes empty, the root itself.
    // On false, neither output is touched.
    const size_t cut = text.find('\\');
    const std::string head = detail::foldName(text.substr(0, cut));
    for (const RootPrefix &prefix : rootPrefixes) {
        if (head != prefix.name)
            continue;
        *root = prefix.root;
        *key = cut == std::string::npos ? std::string() : text.substr(cut + 1);
        return true;
    }
    return false;
}

const char *rootName(Root root) { return root == Root::DynData ? "HKEY_DYN_DATA" : "HKEY_LOCAL_MACHINE"; }

std::string tooDeep(const std::string &key)
{
    return "key of " + std::to_string(keyDepth(key)) + " levels; keys may be at most " + std::to_string(kMaxKeyDepth) +
           " levels deep";
}

std::vector<uint8_t> textValueData(const std::string &text)
{
    // Empty text becomes one zero byte; other text gets no terminator.
    if (text.empty())
        return {0};
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace wlanreg
