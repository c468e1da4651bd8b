// WEP key rules shared by the WEP page, the WEP prompt and the profile files:
// hex conversions, the key length of each encryption level and the page's decisions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "wlan_records.h"

namespace monitor {

constexpr int kWepLevelCount = 4; // 0 disabled, 1 64-bit, 2 128-bit, 3 152-bit
constexpr int kWepKeySlotCount = 4;
// The wizard's pass-phrase field holds at most this many characters.
constexpr int kWepPagePassPhraseMax = 16;

// One hex digit character's nibble: a blank and any non-digit count as 0.
uint8_t HexDigitValue(char c);
// Byte of two hex digit characters (high nibble first).
uint8_t HexPairToByte(char high, char low);
// Fills destination[0..n-1] from the digit pairs of text, n being the key length of the
// level (0 for a level without a key); a text shorter than 2n counts as padded with 0.
int HexToKeyBytes(uint8_t *destination, std::string_view text, int level);
// count bytes from digit pairs, a missing digit counting as 0; and bytes as uppercase hex.
void HexToBytes(uint8_t *destination, std::string_view text, size_t count);
std::string BytesToHex(const uint8_t *bytes, size_t count);
// The 16 bytes of a key slot as 32 uppercase hex digits.
std::string KeyBytesToHex(const uint8_t (&key)[WLAN_WEP_KEY_MAX]);

// Key length in bytes of an encryption level: 5, 13, 16; 0 for any other level.
int WepKeyLength(int level);
// Item text of a level in the level list, and its summary word ("64 Bits").
std::string WepLevelItem(int level);
std::string WepLevelWord(int level);
// Input mask of the key field for a level (empty for a level without a key).
std::string WepKeyMask(int level);

// The key slot for a key index; an index outside 0..3 selects slot 0.
uint8_t *WepKeySlot(WLAN_Wep_Info &wep, int keyIndex);
const uint8_t (&WepKeySlotOf(const WLAN_Wep_Info &wep, int keyIndex))[WLAN_WEP_KEY_MAX];

// The key field's value: its characters without the separators, an empty position as 0.
std::string KeyDigitsOfField(std::string_view fieldText);

// True for the characters the key field takes while typing: hex digits and backspace.
bool IsWepKeyFieldChar(char c);

// What the WEP page shows for a profile on entering it.
struct WepPageFill {
    int levelItemCount = 4; // 3 on a 2.4 GHz-only band
    int level = 0;          // selected level, always within the list
    int keyIndex = 0;       // 0..3
    bool clearPassPhrase = true;
    std::string keyText; // hex digits of the key in use, as many as the level shows
};
WepPageFill FillWepPage(const WLAN_Profile_Ex &profile);

// Enabling of the page's controls for a level.
struct WepPageState {
    std::string keyMask;
    bool keyEnabled = false;
    bool passPhraseEnabled = false;
    bool keyIndexEnabled = false;
};
WepPageState ApplyWepPageState(int level);

// The key of one index within the key library's output of four keys.
std::string GeneratedKeyOfIndex(std::string_view libraryOutput, int level, int keyIndex);

// Writes the page into the profile's WEP settings: one key, in the slot in use.
void CollectWepPage(WLAN_Wep_Info &wep, int level, int keyIndex, bool passPhraseTyped, std::string_view keyDigits);

} // namespace monitor
