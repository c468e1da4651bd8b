/*
 * Turns hex key text into enciphered hex text and back. Both directions decode the hex, pad the
 * bytes to whole blocks, run the cipher in place and encode the result. CipherKey puts a held key
 * text in front of the same two functions, and ModuleCipherKey shares one such object across the
 * module.
 */
#include "key_protect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "blowfish.h"
#include "hex_text.h"

namespace keyprotect {
namespace {

using Bytes = std::vector<uint8_t>;

// Working copies of key material are wiped before their memory is released.
struct WipedBytes {
    Bytes bytes;
    ~WipedBytes()
    {
        if (!bytes.empty())
            explicit_bzero(bytes.data(), bytes.size());
    }
};

// Whole blocks that hold n bytes: 5 gives 12 / 8 * 8 = 8, 13 gives 20 / 8 * 8 = 16, and 0 stays 0.
size_t RoundUpToBlock(size_t n) { return (n + Blowfish::kBlockSize - 1) / Blowfish::kBlockSize * Blowfish::kBlockSize; }

bool ValidKeyLength(int keyLength) { return keyLength >= 0 && keyLength <= kMaxKeyLength; }

// Runs the cipher over `data` (a multiple of 8 bytes) in place, block by block.
void CipherBlocks(std::string_view keyText, Bytes *data, bool encrypt)
{
    // The key schedule is run once per call; the blocks are then independent of each other.
    const Blowfish cipher(reinterpret_cast<const uint8_t *>(keyText.data()), keyText.size());
    for (size_t at = 0; at < data->size(); at += Blowfish::kBlockSize) {
        if (encrypt)
            cipher.EncryptBlock(data->data() + at);
        else
            cipher.DecryptBlock(data->data() + at);
    }
}

} // namespace

const char *DefaultCipherKeyText() { return WLAN_CIPHER_KEY_TEXT; }

bool EncipherKeyHex(std::string_view keyText, std::string_view plainHex, int keyLength, std::string *cipherHex)
{
    // A refused length returns before the output is touched; after this check the output is
    // cleared, so the input must not be a view of it.
    if (!ValidKeyLength(keyLength))
        return false;
    cipherHex->clear();
    if (plainHex.empty())
        return true;
    const size_t length = size_t(keyLength);
    // Digits past the key length are cut off here, so the resize below can only add zero bytes.
    WipedBytes work{HexToBytes(plainHex.substr(0, 2 * length))};
    work.bytes.resize(RoundUpToBlock(length), 0);
    CipherBlocks(keyText, &work.bytes, true);
    *cipherHex = BytesToHex(work.bytes.data(), work.bytes.size());
    return true;
}

bool DecipherKeyHex(std::string_view keyText, std::string_view cipherHex, int keyLength, std::string *plainHex)
{
    if (!ValidKeyLength(keyLength))
        return false;
    plainHex->clear();
    if (cipherHex.empty())
        return true;
    // All blocks of the stored text are deciphered, but just the first keyLength bytes are
    // returned: 32 digits with a keyLength of 13 make 16 bytes, of which 13 come back as 26
    // digits.
    const size_t length = size_t(keyLength);
    WipedBytes work{HexToBytes(cipherHex)};
    // A stored text shorter than the key length still yields 2 * keyLength digits.
    work.bytes.resize(RoundUpToBlock(std::max(work.bytes.size(), length)), 0);
    CipherBlocks(keyText, &work.bytes, false);
    *plainHex = BytesToHex(work.bytes.data(), length);
    return true;
}

void CipherKey::Set(std::string_view keyText)
{
    // Without a zero byte find gives npos, and the minimum is then kKeyTextMax.
    keyText = keyText.substr(0, std::min(keyText.find('\0'), kKeyTextMax));
    // The old text is overwritten first, because assigning a shorter one would leave its tail in
    // the buffer.
    explicit_bzero(text_.data(), text_.size());
    text_.assign(keyText);
    set_ = true;
}

bool CipherKey::Encipher(std::string_view plainHex, int keyLength, std::string *cipherHex) const
{
    // With no text set, the output string is left as it was.
    return set_ && EncipherKeyHex(text_, plainHex, keyLength, cipherHex);
}

bool CipherKey::Decipher(std::string_view cipherHex, int keyLength, std::string *plainHex) const
{
    return set_ && DecipherKeyHex(text_, cipherHex, keyLength, plainHex);
}

CipherKey::~CipherKey() { explicit_bzero(text_.data(), text_.size()); }

CipherKey &ModuleCipherKey()
{
    static CipherKey key;
    return key;
}

} // namespace keyprotect
