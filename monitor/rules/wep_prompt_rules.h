// Rules of the WEP prompt shown when joining a network that requires WEP: its level
// list, the key and pass-phrase fields per level, and the result it leaves. The key
// field types and reads as the WEP page's does (IsWepKeyFieldChar, KeyDigitsOfField).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wlan_records.h"

namespace monitor {

// The level list: 64- and 128-bit for an 802.11b network (band letter "B"), 152-bit too otherwise.
std::vector<std::string> WepPromptLevelItems(const std::string &bandLetter);

// The list position is the level minus one; -1 means nothing selected.
int WepPromptLevel(int position);

struct WepPromptFields {
    std::string keyMask; // empty with nothing selected
    bool keyEnabled = false;
    bool passPhraseEnabled = false;
};
WepPromptFields WepPromptFieldsFor(int position);

// The key library's pass-phrase buffer holds 260 bytes with its terminating zero,
// so the field takes at most 259 characters.
constexpr int WEP_PASSPHRASE_BUFFER_SIZE = 260;
constexpr int WEP_PROMPT_PASSPHRASE_MAX = WEP_PASSPHRASE_BUFFER_SIZE - 1;

// Zeroes the buffer and copies the pass phrase in, cut to the field's limit.
void FillPassPhraseBuffer(std::string_view passPhrase, char (&buffer)[WEP_PASSPHRASE_BUFFER_SIZE]);

// The first of the four generated keys, as the key field shows it.
std::string WepPromptGeneratedKey(std::string_view libraryOutput, int position);

// The key library's generation: the zero-terminated pass-phrase buffer and the key
// length in bytes give the library's output of four keys, or nullopt when its
// initialisation fails.
using WepKeyGenerator = std::function<std::optional<std::string>(const char *passPhraseBuffer, int keyLength)>;

// The key field after the pass phrase changed: empty for an empty pass phrase, the
// first generated key otherwise, nullopt (keep what it shows) when nothing was generated.
std::optional<std::string> KeyFieldAfterPassPhrase(std::string_view passPhrase, int position,
                                                   const WepKeyGenerator &generate);

// What the prompt leaves for the connect. wep keeps its bytes between uses: an OK
// overwrites the level, the first key's first L bytes and the other keys only.
struct WepPromptResult {
    bool accepted = false;
    WLAN_Wep_Info wep{};

    void Ok(int position, std::string_view keyFieldValue, std::string_view passPhrase);
    void Cancel() { accepted = false; }
};

} // namespace monitor
