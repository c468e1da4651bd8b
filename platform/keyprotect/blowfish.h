// Blowfish (16 rounds, 64-bit blocks, the published key schedule) with this system's
// block byte order: each half of a block is a little-endian 32-bit number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace keyprotect {

class Blowfish {
public:
    static constexpr size_t kBlockSize = 8;

    // Key bytes are taken four at a time, first byte most significant, cycling through
    // the key; an empty key leaves the P-array as published.
    Blowfish(const uint8_t *key, size_t keyLength);
    ~Blowfish(); // wipes the derived key material
    Blowfish(const Blowfish &) = delete;
    Blowfish &operator=(const Blowfish &) = delete;

    void EncryptBlock(uint8_t block[kBlockSize]) const;
    void DecryptBlock(uint8_t block[kBlockSize]) const;

private:
    static constexpr int kRounds = 16;

    uint32_t Round(uint32_t x) const;
    void Encrypt(uint32_t *left, uint32_t *right) const;
    void Decrypt(uint32_t *left, uint32_t *right) const;

    uint32_t p_[kRounds + 2];
    uint32_t s_[4][256];
};

} // namespace keyprotect
