// WEP values of a target key; the key values are stored enciphered.
#include <algorithm>
#include <cstring>
#include <vector>

#include "hex_text.h"
#include "key_protect.h"
#include "registry_access.h"
#include "registry_values.h"

namespace taminab {
namespace {

constexpr int kKeyCount = 4;
constexpr int kDefaultKeyMax = 3;

// The index is not checked and must be 0 to 3.
uint8_t *KeyField(WLAN_Wep_Info *wep, int index)
{
    uint8_t *const fields[kKeyCount] = {wep->WepKey1, wep->WepKey2, wep->WepKey3, wep->WepKey4};
    return fields[index];
}

const uint8_t *KeyField(const WLAN_Wep_Info &wep, int index)
{
    // The cast only lets both overloads share one field table; the result is const again, and
    // nothing is written through it.
    return KeyField(const_cast<WLAN_Wep_Info *>(&wep), index);
}

std::string Indexed(const char *name, int index) { return name + std::to_string(index); }

// Deciphers stored key `index` into its field; only its first keyLength bytes are stored.
void ReadKey(const ValueReader &target, int index, int keyLength, WLAN_Wep_Info *wep)
{
    std::string stored, plainHex;
    target.Text(Indexed("key", index), &stored);
    // On failure the field keeps the zeros that ReadWepSettings put there.
    if (!keyprotect::ModuleCipherKey().Decipher(stored, keyLength, &plainHex))
        return;
    std::vector<uint8_t> bytes = keyprotect::HexToBytes(plainHex);
    // Limited to the field size, however long the deciphered text is.
    std::memcpy(KeyField(wep, index), bytes.data(), std::min<size_t>(bytes.size(), WLAN_WEP_KEY_MAX));
    // Clears the plain key from memory before it is released; explicit_bzero is used because a
    // compiler may drop a plain memset on a buffer that is no longer read.
    explicit_bzero(plainHex.data(), plainHex.size());
    if (!bytes.empty())
        explicit_bzero(bytes.data(), bytes.size());
}

// The stored text of key `index`, or empty when it cannot be enciphered.
std::string EncipheredKey(const WLAN_Wep_Info &wep, int index, int keyLength)
{
    // The whole field is converted, and keyLength tells the cipher how much of it to use.
    std::string plainHex = keyprotect::BytesToHex(KeyField(wep, index), WLAN_WEP_KEY_MAX);
    std::string cipherHex;
    if (!keyprotect::ModuleCipherKey().Encipher(plainHex, keyLength, &cipherHex))
        cipherHex.clear();
    explicit_bzero(plainHex.data(), plainHex.size());
    return cipherHex;
}

} // namespace

void ReadWepSettings(const std::string &keyPath, WLAN_Wep_Info *wep)
{
    // A missing key still yields one empty list, so front() is valid and the read ends with
    // encryption level 0.
    ReadWepSettings(ValueReader(std::move(ReadKeyValues({keyPath}).front())), wep);
}

void ReadWepSettings(const ValueReader &target, WLAN_Wep_Info *wep)
{
    std::string cardCfgId;
    target.Text("CardCfgId", &cardCfgId);
    // A missing value also reads as 0. The key fields and the default key index keep their
    // previous content here.
    if (target.Number("privacyInvoked") == 0) {
        wep->EncryptionLevel = 0;
        return;
    }
    wep->WepKeyToUse = uint8_t(target.Number("defaultkey"));
    // A default key above 3 names no length value: no encryption level.
    wep->EncryptionLevel = wep->WepKeyToUse <= kDefaultKeyMax
                               ? LevelOfKeyLength(target.Number(Indexed("keyLength", wep->WepKeyToUse)))
                               : 0;
    // Cleared before the loop, so a key that is skipped or cannot be deciphered ends up as zeros
    // rather than an old key.
    for (int i = 0; i < kKeyCount; ++i)
        std::memset(KeyField(wep, i), 0, WLAN_WEP_KEY_MAX);
    for (int i = 0; i < kKeyCount; ++i) {
        const long keyLength = target.Number(Indexed("keyLength", i));
        // Only lengths 5, 13 and 16 are read; anything else marks the key as unused.
        if (LevelOfKeyLength(keyLength) == 0)
            continue;
        // Must come before ReadKey, which deciphers with the module's current cipher key.
        keyprotect::ModuleCipherKey().Set(cardCfgId);
        ReadKey(target, i, int(keyLength), wep);
    }
}

void WriteWepSettings(ValueWriter *target, const WLAN_Wep_Info &wep)
{
    const std::string keyText = keyprotect::DefaultCipherKeyText();
    // Stored beside the keys because reading sets the cipher from this text; it must be the same
    // text that enciphers them below.
    target->Text("CardCfgId", keyText);
    target->Number("defaultkey", wep.WepKeyToUse);
    const bool encrypted = wep.EncryptionLevel != 0;
    if (encrypted)
        keyprotect::ModuleCipherKey().Set(keyText);
    const int keyLength = KeyLengthOfLevel(wep.EncryptionLevel);
    // All four pairs are written even without encryption, so texts from an earlier save are
    // replaced.
    for (int i = 0; i < kKeyCount; ++i) {
        const std::string stored = encrypted ? EncipheredKey(wep, i, keyLength) : std::string();
        target->Text(Indexed("key", i), stored);
        // A key that could not be enciphered gets length 0, which makes the reader skip it. At
        // level 2, a stored key gets length 13.
        target->Number(Indexed("keyLength", i), stored.empty() ? 0 : keyLength);
    }
}

} // namespace taminab
