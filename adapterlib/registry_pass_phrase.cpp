#include "registry_pass_phrase.h"

#include <cstring>

#include "hex_text.h"
#include "key_protect.h"
#include "library_state.h"
#include "pass_phrase_values.h"
#include "registry_access.h"
#include "registry_values.h"

namespace taminab {
namespace {

constexpr const char *kValues[] = {keyprotect::kPassPhraseSecurityValue, keyprotect::kPassPhraseLengthValue,
                                   keyprotect::kPassPhraseKeyValue};

void Empty(WLAN_Pass_Phrase *passPhrase)
{
    const uint16_t size = passPhrase->cbSize;
    explicit_bzero(passPhrase, sizeof *passPhrase);
    passPhrase->cbSize = size;
}

} // namespace

bool PassPhraseKeyPath(const char *profileName, std::string *path)
{
    if (profileName == nullptr) {
        *path = AdapterKeyPath();
        return true;
    }
    return ProfileKeyPath(AdapterKeyPath(), std::string_view(profileName, strnlen(profileName, WLAN_TEXT_LEN)), path);
}

void ReadPassPhrase(const std::string &keyPath, WLAN_Pass_Phrase *passPhrase)
{
    Empty(passPhrase);
    const ValueReader target(std::move(ReadKeyValues({keyPath}).front()));
    const long security = target.Number(keyprotect::kPassPhraseSecurityValue);
    const long length = target.Number(keyprotect::kPassPhraseLengthValue);
    if (!WLAN_SecurityUsesPassPhrase(uint32_t(security)) || length < 0 || length > WLAN_PASS_PHRASE_MAX)
        return;
    passPhrase->Security = uint8_t(security); // length 0: to be asked for
    if (length == 0)
        return;
    std::string cardCfgId, stored, plainHex;
    target.Text("CardCfgId", &cardCfgId);
    target.Text(keyprotect::kPassPhraseKeyValue, &stored);
    if (!keyprotect::DecipherKeyHex(cardCfgId, stored, int(length), &plainHex))
        return;
    std::vector<uint8_t> bytes = keyprotect::HexToBytes(plainHex);
    explicit_bzero(plainHex.data(), plainHex.size());
    // A value that deciphers to something no pass phrase is (another CardCfgId) reads as none.
    if (WLAN_CheckPassPhrase(reinterpret_cast<const char *>(bytes.data()), bytes.size(), uint32_t(security)) ==
        WLAN_PASS_PHRASE_OK) {
        passPhrase->Length = uint8_t(bytes.size());
        std::memcpy(passPhrase->PassPhrase, bytes.data(), bytes.size());
    }
    explicit_bzero(bytes.data(), bytes.size());
}

bool WritePassPhrase(const std::string &keyPath, const WLAN_Pass_Phrase &passPhrase)
{
    if (passPhrase.Security == WLAN_SECURITY_OPEN) {
        ClearPassPhrase(keyPath);
        return true;
    }
    const size_t length = strnlen(passPhrase.PassPhrase, WLAN_PASS_PHRASE_MAX + 1);
    // Length 0: a WPA profile whose pass phrase is asked for when it is activated.
    const bool asked = length == 0 && WLAN_SecurityUsesPassPhrase(passPhrase.Security);
    if (length != passPhrase.Length ||
        (!asked && WLAN_CheckPassPhrase(passPhrase.PassPhrase, length, passPhrase.Security) != WLAN_PASS_PHRASE_OK))
        return false;
    const std::string keyText = keyprotect::DefaultCipherKeyText();
    std::string plainHex = keyprotect::BytesToHex(reinterpret_cast<const uint8_t *>(passPhrase.PassPhrase), length);
    std::string cipherHex;
    const bool enciphered = keyprotect::EncipherKeyHex(keyText, plainHex, int(length), &cipherHex);
    explicit_bzero(plainHex.data(), plainHex.size());
    if (!enciphered)
        return false;
    wlanreg::WriteBatch batch;
    ValueWriter target(&batch, keyPath);
    // The WEP write leaves the same text here; a key without WEP values gets it too.
    target.Text("CardCfgId", keyText);
    target.Number(keyprotect::kPassPhraseSecurityValue, passPhrase.Security);
    target.Number(keyprotect::kPassPhraseLengthValue, long(length));
    target.Text(keyprotect::kPassPhraseKeyValue, cipherHex);
    return WriteSettings(batch);
}

void ClearPassPhrase(const std::string &keyPath)
{
    wlanreg::Store &store = wlanreg::Store::process();
    wlanreg::Value value;
    if (store.queryValue(wlanreg::Root::LocalMachine, keyPath, keyprotect::kPassPhraseSecurityValue, &value) !=
        wlanreg::ERROR_SUCCESS)
        return;
    for (const char *name : kValues)
        store.deleteValue(wlanreg::Root::LocalMachine, keyPath, name);
}

} // namespace taminab
