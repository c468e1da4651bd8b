/*
 * Derives key-dependent tables once, in the constructor, then transforms 8-byte blocks in place
 * with them. EncryptBlock and DecryptBlock load a block as two 32-bit halves, run the Feistel
 * rounds on the pair and store it back. Both just read p_ and s_, so one object can serve many
 * blocks in either direction.
 */
#include "blowfish.h"

#include <cstring>
#include <utility>

namespace keyprotect {
namespace {

// P-array then the four S-boxes: the fractional hex digits of pi.
constexpr uint32_t kPiWords[] = {
#include "blowfish_pi_words.inc"
};
static_assert(sizeof(kPiWords) == (18 + 4 * 256) * sizeof(uint32_t), "Blowfish initial constants");

uint32_t LoadLittleEndian(const uint8_t *b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void StoreLittleEndian(uint32_t v, uint8_t *b)
{
    for (int i = 0; i < 4; ++i)
        b[i] = uint8_t(v >> (8 * i));
}

} // namespace

Blowfish::Blowfish(const uint8_t *key, size_t keyLength)
{
    std::memcpy(p_, kPiWords, sizeof(p_));
    std::memcpy(s_, kPiWords + kRounds + 2, sizeof(s_));

    // The modulo below needs a non-zero length.
    if (keyLength > 0) {
        size_t k = 0;
        // A short key wraps around in mid-word: with 5 bytes k0..k4 the first word is k0 k1 k2 k3
        // and the second k4 k0 k1 k2.
        for (uint32_t &p : p_) {
            uint32_t word = 0;
            for (int i = 0; i < 4; ++i) {
                word = word << 8 | key[k];
                k = (k + 1) % keyLength;
            }
            p ^= word;
        }
    }

    // Each encryption takes the previous result as input and already uses the entries replaced so
    // far, so p_ has to be finished before s_ and the order of the loops is part of the key
    // schedule.
    uint32_t left = 0, right = 0;
    for (int i = 0; i < kRounds + 2; i += 2) {
        Encrypt(&left, &right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto &box : s_) {
        for (int i = 0; i < 256; i += 2) {
            Encrypt(&left, &right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

Blowfish::~Blowfish()
{
    explicit_bzero(p_, sizeof(p_));
    explicit_bzero(s_, sizeof(s_));
}

uint32_t Blowfish::Round(uint32_t x) const
{
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void Blowfish::Encrypt(uint32_t *left, uint32_t *right) const
{
    uint32_t l = *left, r = *right;
    for (int i = 0; i < kRounds; ++i) {
        l ^= p_[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    // Undoes the swap of the last round, so that the two remaining subkeys meet the right halves.
    std::swap(l, r);
    r ^= p_[kRounds];
    l ^= p_[kRounds + 1];
    *left = l;
    *right = r;
}

void Blowfish::Decrypt(uint32_t *left, uint32_t *right) const
{
    uint32_t l = *left, r = *right;
    // The subkeys run backwards, p_[17] to p_[2], then p_[1] and p_[0]. Round needs no inverse,
    // because XORing the same value twice cancels it.
    for (int i = kRounds + 1; i > 1; --i) {
        l ^= p_[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= p_[1];
    l ^= p_[0];
    *left = l;
    *right = r;
}

void Blowfish::EncryptBlock(uint8_t block[kBlockSize]) const
{
    uint32_t left = LoadLittleEndian(block), right = LoadLittleEndian(block + 4);
    Encrypt(&left, &right);
    StoreLittleEndian(left, block);
    StoreLittleEndian(right, block + 4);
}

void Blowfish::DecryptBlock(uint8_t block[kBlockSize]) const
{
    uint32_t left = LoadLittleEndian(block), right = LoadLittleEndian(block + 4);
    Decrypt(&left, &right);
    StoreLittleEndian(left, block);
    StoreLittleEndian(right, block + 4);
}

} // namespace keyprotect
