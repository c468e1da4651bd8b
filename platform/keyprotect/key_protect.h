// Protection of stored WEP keys: Blowfish in ECB mode over the key bytes, with a key
// text (the "CardCfgId" stored beside the key values), and hex text in and out.
//
// Plain and enciphered keys are hex text (two digits per byte). Enciphering takes the
// first `keyLength` bytes of the plain hex (missing bytes are 0), pads them with zero
// bytes to a multiple of 8 and gives 16 hex digits per block: 16 for 5-byte keys, 32
// for 13- and 16-byte keys. Deciphering gives exactly 2 * keyLength hex digits.
// An empty input gives an empty output. Digits are 0-9, A-F and a-f; any other
// character counts as 0. A keyLength outside 0..kMaxKeyLength is refused (false).
//
// The simulated driver reads a stored key with
//     DecipherKeyHex(cardCfgId, key0Text, keyLength0, &plainHex);
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keyprotect {

inline constexpr size_t kKeyTextMax = 260; // key text bytes kept (a key uses at most 72)
inline constexpr int kMaxKeyLength = 128;

// The default key text written as "CardCfgId" (a build setting).
const char *DefaultCipherKeyText();

bool EncipherKeyHex(std::string_view keyText, std::string_view plainHex, int keyLength, std::string *cipherHex);
bool DecipherKeyHex(std::string_view keyText, std::string_view cipherHex, int keyLength, std::string *plainHex);

// A cipher key text that may be unset: the library holds one for the whole module.
class CipherKey {
public:
    // Keeps the text up to its first zero byte, at most kKeyTextMax bytes.
    void Set(std::string_view keyText);
    bool IsSet() const { return set_; }

    // As the functions above with the held text; false while no text is set.
    bool Encipher(std::string_view plainHex, int keyLength, std::string *cipherHex) const;
    bool Decipher(std::string_view cipherHex, int keyLength, std::string *plainHex) const;

    ~CipherKey();

private:
    std::string text_;
    bool set_ = false;
};

// The module's cipher key text: unset until the first Set, then kept until unload.
CipherKey &ModuleCipherKey();

} // namespace keyprotect
