/*
 * Turns WEP keys from hex text into bytes and back, and works out what a key page shows and stores
 * for an encryption level. The mask, the digit counts and the slices of generated output all
 * derive from the key length in a table indexed by level. FillWepPage takes a stored record to the
 * page, ApplyWepPageState sets the controls for a level, and CollectWepPage takes the page back
 * into the record. Nothing is kept between calls.
 */
#include "rules/wep_keys.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "rules/band_choice.h"

namespace monitor {
namespace {

constexpr int kKeyLengths[kWepLevelCount] = {0, 5, 13, 16};
constexpr const char *kLevelItems[kWepLevelCount] = {"Disabled", "64-bit / 10 hex. characters",
                                                     "128-bit / 26 hex. characters", "152-bit / 32 hex. characters"};
constexpr const char *kLevelWords[kWepLevelCount] = {"Disabled", "64 Bits", "128 Bits", "152 Bits"};

// Guards the lookups in the three tables above, which are indexed by level and must stay the same
// length; a level read from a record may lie outside them.
bool IsLevel(int level) { return level >= 0 && level < kWepLevelCount; }

} // namespace

uint8_t HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    return 0;
}

uint8_t HexPairToByte(char high, char low)
{
    return static_cast<uint8_t>(HexDigitValue(high) * 16 + HexDigitValue(low));
}

void HexToBytes(uint8_t *destination, std::string_view text, size_t count)
{
    // Reading past the end of the text yields '0', so "A1B" with a count of 2 becomes the bytes A1
    // and B0.
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : '0'; };
    for (size_t i = 0; i < count; ++i)
        destination[i] = HexPairToByte(at(2 * i), at(2 * i + 1));
}

int HexToKeyBytes(uint8_t *destination, std::string_view text, int level)
{
    const int n = WepKeyLength(level);
    // Only the first n bytes are written, so a caller that needs the rest of a 16-byte slot zeroed
    // has to clear it first.
    HexToBytes(destination, text, static_cast<size_t>(n));
    return n;
}

std::string BytesToHex(const uint8_t *bytes, size_t count)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::string KeyBytesToHex(const uint8_t (&key)[WLAN_WEP_KEY_MAX]) { return BytesToHex(key, WLAN_WEP_KEY_MAX); }

int WepKeyLength(int level) { return IsLevel(level) ? kKeyLengths[level] : 0; }

std::string WepLevelItem(int level) { return IsLevel(level) ? kLevelItems[level] : ""; }

std::string WepLevelWord(int level) { return IsLevel(level) ? kLevelWords[level] : ""; }

std::string WepKeyMask(int level)
{
    // Qt notation: ">" shows letters in upper case, "h" is an optional hex digit, and
    // empty positions show as "0".
    const int n = WepKeyLength(level);
    if (n == 0)
        return "";
    // Level 1 has five bytes and gives >hh:hh:hh:hh:hh;0.
    std::string mask = ">hh";
    for (int i = 1; i < n; ++i)
        mask += ":hh";
    return mask + ";0";
}

const uint8_t (&WepKeySlotOf(const WLAN_Wep_Info &wep, int keyIndex))[WLAN_WEP_KEY_MAX]
{
    switch (keyIndex) {
    case 1:
        return wep.WepKey2;
    case 2:
        return wep.WepKey3;
    case 3:
        return wep.WepKey4;
    default:
        return wep.WepKey1;
    }
}

uint8_t *WepKeySlot(WLAN_Wep_Info &wep, int keyIndex) { return const_cast<uint8_t *>(WepKeySlotOf(wep, keyIndex)); }

std::string KeyDigitsOfField(std::string_view fieldText)
{
    std::string digits;
    for (char c : fieldText)
        if (c != ':')
            digits += c == ' ' ? '0' : c;
    return digits;
}

// The cast keeps a negative char from reaching isxdigit, where it would be undefined behaviour.
bool IsWepKeyFieldChar(char c) { return c == '\b' || std::isxdigit(static_cast<unsigned char>(c)); }

WepPageFill FillWepPage(const WLAN_Profile_Ex &profile)
{
    const WLAN_Wep_Info &wep = profile.Profile.Wep;
    WepPageFill fill;
    // A level the lists do not know shows as disabled; a stored 152-bit key on a
    // 2.4 GHz-only band keeps its item, so the page never changes a key by itself.
    fill.level = IsLevel(wep.EncryptionLevel) ? wep.EncryptionLevel : 0;
    fill.levelItemCount =
        BandChoiceOf(profile.Profile.Config.NetBand) == BandChoice::TwoFourGigahertz && fill.level != 3 ? 3 : 4;
    fill.keyIndex = wep.WepKeyToUse < kWepKeySlotCount ? wep.WepKeyToUse : 0;
    fill.clearPassPhrase = wep.PassPhraseUsed == 0;
    // Level 1 keeps the first 10 of the slot's 32 digits, level 0 none.
    fill.keyText = KeyBytesToHex(WepKeySlotOf(wep, fill.keyIndex)).substr(0, 2 * WepKeyLength(fill.level));
    return fill;
}

WepPageState ApplyWepPageState(int level)
{
    WepPageState state;
    if (WepKeyLength(level) == 0)
        return state;
    // Every profile mode gets the hex mask: the whole stored key shows and comes back
    // unchanged when the user leaves it alone.
    state.keyMask = WepKeyMask(level);
    state.keyEnabled = true;
    state.passPhraseEnabled = level != 3;
    state.keyIndexEnabled = true;
    return state;
}

std::string GeneratedKeyOfIndex(std::string_view libraryOutput, int level, int keyIndex)
{
    const size_t length = 2 * static_cast<size_t>(WepKeyLength(level));
    // Level 2 has 26 digits per key, so index 1 starts at digit 26. A negative index wraps here
    // and is turned away by the next test, which also keeps substr from throwing on a start past
    // the end. Output that ends early gives a shorter key.
    const size_t start = length * static_cast<size_t>(keyIndex);
    if (keyIndex < 0 || keyIndex >= kWepKeySlotCount || start >= libraryOutput.size())
        return "";
    return std::string(libraryOutput.substr(start, length));
}

void CollectWepPage(WLAN_Wep_Info &wep, int level, int keyIndex, bool passPhraseTyped, std::string_view keyDigits)
{
    wep.EncryptionLevel = static_cast<uint8_t>(IsLevel(level) ? level : 0);
    wep.WepKeyToUse = static_cast<uint8_t>(keyIndex >= 0 && keyIndex < kWepKeySlotCount ? keyIndex : 0);
    wep.PassPhraseUsed = passPhraseTyped ? 1 : 0;
    // All four slots are cleared before the key goes in, which drops old keys and leaves zeros
    // behind a short one: level 1 fills 5 bytes and the other 11 stay 0.
    for (int slot = 0; slot < kWepKeySlotCount; ++slot)
        std::memset(WepKeySlot(wep, slot), 0, WLAN_WEP_KEY_MAX);
    HexToKeyBytes(WepKeySlot(wep, wep.WepKeyToUse), keyDigits.substr(0, 2 * WLAN_WEP_KEY_MAX), wep.EncryptionLevel);
}

} // namespace monitor
