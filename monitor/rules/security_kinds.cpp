#include "rules/security_kinds.h"

#include <cstring>

namespace monitor {
namespace {

struct KindWords {
    uint8_t kind;
    const char *word;
    const char *option; // wlanctl's word, or null
};

constexpr KindWords kKinds[] = {
    {WLAN_SECURITY_OPEN, "Open", "none"},
    {WLAN_SECURITY_WEP, "WEP", "wep"},
    {WLAN_SECURITY_WPA2, "WPA2-Personal", "wpa2"},
    {WLAN_SECURITY_WPA3, "WPA3-Personal", "wpa3"},
    {WLAN_SECURITY_WPA2_WPA3, "WPA2/WPA3-Personal", "wpa2+wpa3"},
    {WLAN_SECURITY_ENTERPRISE, "Enterprise", nullptr},
    {WLAN_SECURITY_OWE, "Enhanced Open", nullptr},
    {WLAN_SECURITY_WPA1, "WPA", nullptr},
};

} // namespace

std::string SecurityWord(uint8_t security)
{
    for (const KindWords &k : kKinds)
        if (k.kind == security)
            return k.word;
    return "Enterprise";
}

std::optional<uint8_t> SecurityOfWord(const std::string &word)
{
    for (const KindWords &k : kKinds)
        if (word == k.word || (k.option && word == k.option))
            return k.kind;
    return std::nullopt;
}

std::string SecurityOptionWord(uint8_t security)
{
    for (const KindWords &k : kKinds)
        if (k.kind == security && k.option)
            return k.option;
    return {};
}

std::string SecurityRefusalText(uint8_t security)
{
    switch (security) {
    case WLAN_SECURITY_OPEN:
    case WLAN_SECURITY_WEP:
    case WLAN_SECURITY_WPA2:
    case WLAN_SECURITY_WPA3:
    case WLAN_SECURITY_WPA2_WPA3:
        return {};
    case WLAN_SECURITY_OWE:
        return "This network uses Enhanced Open (OWE), which this program cannot join.";
    case WLAN_SECURITY_WPA1:
        return "This network uses WPA only, an old kind of security this program does not join. "
               "Set the access point to WPA2 or WPA3.";
    default:
        return "This network uses Enterprise (802.1X) sign-in, which this program cannot join.";
    }
}

uint8_t EntrySecurity(const WLAN_Survey_Entry &entry, const std::vector<WLAN_Survey_Security> &known)
{
    for (const WLAN_Survey_Security &k : known)
        if (std::memcmp(k.BSSID, entry.BSSID, sizeof k.BSSID) == 0)
            return k.Security;
    return entry.Privacy != 0 ? WLAN_SECURITY_WEP : WLAN_SECURITY_OPEN;
}

std::string LinkEncryptionText(const std::string &levelText, std::optional<uint8_t> linkSecurity)
{
    return linkSecurity && *linkSecurity > WLAN_SECURITY_WEP ? SecurityWord(*linkSecurity) : levelText;
}

std::optional<std::string> PassPhraseProblem(const std::string &text, uint8_t security)
{
    switch (WLAN_CheckPassPhrase(text.data(), text.size(), security)) {
    case WLAN_PASS_PHRASE_OK:
        return std::nullopt;
    case WLAN_PASS_PHRASE_TOO_SHORT:
        return "A pass phrase has at least 8 characters.";
    case WLAN_PASS_PHRASE_NOT_ASCII:
        return "A pass phrase has only letters, digits, blanks and the signs of plain ASCII.";
    case WLAN_PASS_PHRASE_HEX_REFUSED:
        return "WPA3 takes the pass phrase itself, not 64 hex digits.";
    default:
        return security == WLAN_SECURITY_WPA3 ? "A pass phrase has at most 63 characters."
                                              : "A pass phrase has at most 63 characters, or is 64 hex digits.";
    }
}

WLAN_Pass_Phrase MakePassPhrase(uint8_t security, const std::string &text)
{
    WLAN_Pass_Phrase record{};
    record.cbSize = sizeof record;
    record.Security = security;
    const size_t length = text.size() < WLAN_PASS_PHRASE_MAX ? text.size() : WLAN_PASS_PHRASE_MAX;
    record.Length = static_cast<uint8_t>(security == WLAN_SECURITY_OPEN ? 0 : length);
    std::memcpy(record.PassPhrase, text.data(), record.Length);
    return record;
}

std::string PassPhraseText(const WLAN_Pass_Phrase &passPhrase)
{
    const size_t length = passPhrase.Length < WLAN_PASS_PHRASE_MAX ? passPhrase.Length : WLAN_PASS_PHRASE_MAX;
    return std::string(passPhrase.PassPhrase, strnlen(passPhrase.PassPhrase, length));
}

} // namespace monitor
