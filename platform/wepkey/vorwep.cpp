/*
 * Offers key generation and in-place WEP frame encryption through C functions. Encrypting appends
 * the check value and then runs RC4 over data and check value; decrypting runs the same RC4 first
 * and compares afterwards. Both build a seed object for the frame that wipes its bytes when
 * destroyed, and nothing is kept between calls.
 */
#include "vorwep.h"

#include <cstring>

#include <openssl/crypto.h>

#include "pass_phrase_keys.h"
#include "wep_cipher.h"

namespace {

constexpr size_t kIvLength = 3;
constexpr size_t kCheckValueLength = 4;

// RC4 seed of a frame: the IV followed by the key; wiped when it goes out of scope.
class FrameSeed {
public:
    // Does not check keyLength itself: bytes_ has room for a key of at most 16 bytes, and both
    // callers test the length first.
    FrameSeed(const uint8_t *iv3, const uint8_t *key, int32_t keyLength)
        : length_(kIvLength + keyLength)
    {
        std::memcpy(bytes_, iv3, kIvLength);
        std::memcpy(bytes_ + kIvLength, key, static_cast<size_t>(keyLength));
    }
    ~FrameSeed() { OPENSSL_cleanse(bytes_, sizeof bytes_); }
    // Not copyable, so there is only one set of key bytes to wipe.
    FrameSeed(const FrameSeed &) = delete;
    FrameSeed &operator=(const FrameSeed &) = delete;

    void Apply(uint8_t *data, size_t length) const { wepkey::Rc4Apply(bytes_, length_, data, length); }

private:
    uint8_t bytes_[kIvLength + wepkey::kMaxKeyBytes];
    size_t length_;
};

bool ValidCipherArguments(const uint8_t *key, int32_t keyLength, const uint8_t *iv3, const uint8_t *frame)
{
    return key != nullptr && iv3 != nullptr && frame != nullptr && wepkey::IsKeyLength(keyLength);
}

void StoreLittleEndian(uint32_t value, uint8_t *out)
{
    for (size_t i = 0; i < kCheckValueLength; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LoadLittleEndian(const uint8_t *in)
{
    uint32_t value = 0;
    for (size_t i = 0; i < kCheckValueLength; ++i)
        value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

// Masks to the low four bits, so callers may pass a whole byte: 0xA7 gives 7.
char HexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

} // namespace

extern "C" {

uint8_t Wep_Init(void) { return 1; }

uint32_t Wep_GenWepKeys(const char *passPhrase, int32_t keyLength, char *out260)
{
    if (out260 == nullptr)
        return 0;
    // Written first, so every later failure leaves an empty text.
    out260[0] = '\0';
    if (passPhrase == nullptr)
        return 0;
    // Looks at no more than 260 bytes; a result of 260 means no terminator within the limit, and
    // the phrase is refused.
    const size_t phraseLength = strnlen(passPhrase, WEP_MAX_PASS_PHRASE + 1);
    wepkey::KeySet keys;
    if (phraseLength > WEP_MAX_PASS_PHRASE || !wepkey::KeysFromPassPhrase({passPhrase, phraseLength}, keyLength, &keys))
        return 0;
    char *text = out260;
    for (const auto &key : keys) {
        for (int32_t i = 0; i < keyLength; ++i) {
            *text++ = HexDigit(key[i] >> 4);
            *text++ = HexDigit(key[i]);
        }
    }
    *text = '\0';
    OPENSSL_cleanse(keys.data(), sizeof keys);
    return static_cast<uint32_t>(text - out260);
}

uint8_t Wep_Encrypt(const uint8_t *key, int32_t keyLength, const uint8_t *iv3, uint8_t *frame, int32_t dataLength)
{
    if (!ValidCipherArguments(key, keyLength, iv3, frame) || dataLength < 0)
        return 0;
    const auto length = static_cast<size_t>(dataLength);
    // The check value is taken over the plain data, so it must be stored before RC4 runs over
    // both.
    StoreLittleEndian(wepkey::Crc32(frame, length), frame + length);
    FrameSeed(iv3, key, keyLength).Apply(frame, length + kCheckValueLength);
    return 1;
}

uint8_t Wep_Decrypt(const uint8_t *key, int32_t keyLength, const uint8_t *iv3, uint8_t *frame, int32_t frameLength)
{
    if (!ValidCipherArguments(key, keyLength, iv3, frame) || frameLength < static_cast<int32_t>(kCheckValueLength))
        return 0;
    const auto length = static_cast<size_t>(frameLength);
    const size_t dataLength = length - kCheckValueLength;
    const FrameSeed seed(iv3, key, keyLength);
    seed.Apply(frame, length);
    if (wepkey::Crc32(frame, dataLength) == LoadLittleEndian(frame + dataLength))
        return 1;
    // RC4 is an XOR, so a second pass with the same seed restores the frame as it was received.
    seed.Apply(frame, length);
    return 0;
}

} // extern "C"
