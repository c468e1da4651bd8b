/*
 * Maps the prompt's list position to an encryption level and lets the WEP key rules supply the
 * mask, key length and hex conversion for it. A changed pass phrase goes through a fixed buffer to
 * the caller's generator, and the first key of its output comes back for the key field. Ok then
 * writes the chosen level and key into the result.
 */
#include "rules/wep_prompt_rules.h"

#include <algorithm>
#include <cstring>

#include "rules/wep_keys.h"

namespace monitor {

namespace {

constexpr int kLevel64 = 1;
constexpr int kLevel152 = 3;
constexpr size_t kKeyFieldMax = 32;

} // namespace

std::vector<std::string> WepPromptLevelItems(const std::string &bandLetter)
{
    const int lastLevel = bandLetter == "B" ? kLevel152 - 1 : kLevel152;
    std::vector<std::string> items;
    for (int level = kLevel64; level <= lastLevel; ++level)
        items.push_back(WepLevelItem(level));
    return items;
}

int WepPromptLevel(int position) { return position >= 0 && position < kLevel152 ? position + 1 : 0; }

WepPromptFields WepPromptFieldsFor(int position)
{
    const int level = WepPromptLevel(position);
    if (level == 0)
        return {};
    return {WepKeyMask(level), true, level != kLevel152};
}

void FillPassPhraseBuffer(std::string_view passPhrase, char (&buffer)[WEP_PASSPHRASE_BUFFER_SIZE])
{
    std::memset(buffer, 0, sizeof buffer);
    // Stopping at 259 characters leaves the last of the 260 zeroed bytes as the terminator.
    const size_t n = std::min<size_t>(passPhrase.size(), WEP_PROMPT_PASSPHRASE_MAX);
    std::memcpy(buffer, passPhrase.data(), n);
}

std::string WepPromptGeneratedKey(std::string_view libraryOutput, int position)
{
    return GeneratedKeyOfIndex(libraryOutput, WepPromptLevel(position), 0);
}

std::optional<std::string> KeyFieldAfterPassPhrase(std::string_view passPhrase, int position,
                                                   const WepKeyGenerator &generate)
{
    // This test comes before the level test so that clearing the pass phrase empties the key field
    // even with no level selected.
    if (passPhrase.empty())
        return std::string();
    const int keyLength = WepKeyLength(WepPromptLevel(position));
    if (keyLength == 0 || !generate)
        return std::nullopt;
    char buffer[WEP_PASSPHRASE_BUFFER_SIZE];
    FillPassPhraseBuffer(passPhrase, buffer);
    const std::optional<std::string> output = generate(buffer, keyLength);
    if (!output)
        return std::nullopt;
    return WepPromptGeneratedKey(*output, position);
}

void WepPromptResult::Ok(int position, std::string_view keyFieldValue, std::string_view passPhrase)
{
    accepted = true;
    wep.EncryptionLevel = static_cast<uint8_t>(WepPromptLevel(position));
    wep.WepKeyToUse = 0;
    wep.PassPhraseUsed = passPhrase.empty() ? 0 : 1;
    // Position 1 is level 2, so 26 digits fill 13 bytes; with nothing selected the level is 0 and
    // no key byte is written.
    HexToKeyBytes(wep.WepKey1, keyFieldValue.substr(0, kKeyFieldMax), wep.EncryptionLevel);
    std::memset(wep.WepKey2, 0, sizeof wep.WepKey2);
    std::memset(wep.WepKey3, 0, sizeof wep.WepKey3);
    std::memset(wep.WepKey4, 0, sizeof wep.WepKey4);
}

} // namespace monitor
