/*
 * Turns the key options of a command line into the WEP record for one surveyed network. ChooseWep
 * settles the level first, then obtains the hex key, either as typed or generated from the pass
 * phrase, and hands both to the prompt's result object. The key index is applied last, because it
 * moves a key that the prompt has already stored. Levels count from 1 while prompt positions and
 * key slots count from 0. Bad options end in UsageFail, and the helpers rely on it not returning.
 */
#include "wep_choice.h"

#include <cctype>

#include "failure.h"
#include "profiles/wep_key_library.h"
#include "rules/wep_keys.h"
#include "rules/wep_prompt_rules.h"
#include "secrets.h"

namespace wlanctl {
namespace {

int LevelOfBits(const std::string &bits)
{
    if (bits == "64")
        return 1;
    if (bits == "128")
        return 2;
    if (bits == "152")
        return 3;
    UsageFail("--level takes 64, 128 or 152, not \"" + bits + "\"");
}

// Each key byte takes two hex digits, so 26 digits miss level 1 (10 digits) and match level 2, the
// 128-bit key.
int LevelOfKeyDigits(size_t digits)
{
    for (int level = 1; level < monitor::kWepLevelCount; ++level)
        if (digits == 2u * monitor::WepKeyLength(level))
            return level;
    UsageFail("--key takes 10, 26 or 32 hex digits (a 64-, 128- or 152-bit key)");
}

// The length is checked again because the level may come from --level: 10 digits with --level 128
// are refused, as 26 are needed.
void CheckKey(const std::string &key, int level)
{
    // The cast matters because isxdigit is undefined for negative char values, which non-ASCII
    // input can produce.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            UsageFail("--key takes hex digits only");
    const size_t digits = 2u * monitor::WepKeyLength(level);
    if (key.size() != digits)
        UsageFail("a " + monitor::WepLevelWord(level) + " key is " + std::to_string(digits) + " hex digits");
}

// Moves the prompt's key from the first slot to the one of the index (1..4).
void UseKeyIndex(WLAN_Wep_Info &wep, int keyIndex)
{
    // The first slot already holds the key; going on would copy it onto itself and then wipe it.
    if (keyIndex == 1)
        return;
    uint8_t *slot = monitor::WepKeySlot(wep, keyIndex - 1);
    std::copy(std::begin(wep.WepKey1), std::end(wep.WepKey1), slot);
    std::fill(std::begin(wep.WepKey1), std::end(wep.WepKey1), 0);
    // The stored index is zero-based, so --key-index 3 gives 2.
    wep.WepKeyToUse = static_cast<uint8_t>(keyIndex - 1);
}

} // namespace

WLAN_Wep_Info ChooseWep(const CommandLine &line, const monitor::SurveyRow &row, Session &session)
{
    const std::optional<std::string> keyOption = line.value("--key");
    const std::optional<std::string> phraseOption = line.value("--passphrase");
    if (keyOption && phraseOption)
        UsageFail("give --key or --passphrase, not both");
    if (!keyOption && !phraseOption)
        UsageFail("\"" + row.caption + "\" needs a WEP key: give --key HEX or --passphrase TEXT");
    const std::string key = keyOption ? SecretValue("--key", *keyOption) : std::string();
    const std::string phrase = phraseOption ? SecretValue("--passphrase", *phraseOption) : std::string();
    if (phraseOption && phrase.empty())
        UsageFail("--passphrase: the pass phrase is empty");
    const std::optional<std::string> bits = line.value("--level");
    // A hex key reveals its level by its length, but a pass phrase does not.
    if (!bits && !keyOption)
        UsageFail("a pass phrase needs --level 64, 128 or 152");
    // An explicit --level wins over the key's length; CheckKey later catches a mismatch.
    const int level = bits ? LevelOfBits(*bits) : LevelOfKeyDigits(key.size());
    const int position = level - 1;
    // The band's list of levels sets the limit: with two entries, 152 bits (position 2) is
    // refused.
    if (position >= static_cast<int>(monitor::WepPromptLevelItems(row.subItems[monitor::SURVEY_COL_BAND]).size()))
        UsageFail("\"" + row.caption + "\" (802.11b) takes 64- or 128-bit keys");
    const int keyIndex = line.value("--key-index") ? IntegerOption("--key-index", *line.value("--key-index"), 1, 4) : 1;

    std::string keyField = key;
    if (keyOption) {
        CheckKey(key, level);
    } else {
        monitor::WepKeyLibrary library([&session] { return session.LibraryFolders(); });
        const std::optional<std::string> generated =
            monitor::KeyFieldAfterPassPhrase(phrase, position, [&library](const char *buffer, int keyLength) {
                return library.GenerateKeys(buffer, keyLength);
            });
        // A missing key is a plain failure, not a usage error, since the options themselves were
        // acceptable.
        if (!generated)
            Fail("no key from the pass phrase: the key library libvorwep.so is missing or not ready");
        keyField = *generated;
    }
    monitor::WepPromptResult result;
    result.Ok(position, keyField, phrase);
    // Must follow Ok, which puts the key in the first slot that this call moves it from.
    UseKeyIndex(result.wep, keyIndex);
    return result.wep;
}

} // namespace wlanctl
