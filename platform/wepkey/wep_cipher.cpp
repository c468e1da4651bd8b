/*
 * Computes RC4 and, bit by bit, CRC-32; neither keeps state between calls.
 */
#include "wep_cipher.h"

#include <array>
#include <utility>

namespace wepkey {

void Rc4Apply(const uint8_t *seed, size_t seedLength, uint8_t *data, size_t length)
{
    std::array<uint8_t, 256> state;
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        // The seed repeats to cover all 256 steps, so seedLength must not be 0; the cast keeps the
        // sum modulo 256.
        j = static_cast<uint8_t>(j + state[i] + seed[i % seedLength]);
        std::swap(state[i], state[j]);
    }
    uint8_t i = 0;
    j = 0;
    for (size_t n = 0; n < length; ++n) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        data[n] ^= state[static_cast<uint8_t>(state[i] + state[j])];
    }
    state.fill(0);
}

uint32_t Crc32(const uint8_t *data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t n = 0; n < length; ++n) {
        crc ^= data[n];
        // The mask is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace wepkey
