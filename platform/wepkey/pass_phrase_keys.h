// The pass-phrase conventions access points use for WEP keys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wepkey {

constexpr int kKeySlots = 4;
constexpr int kMaxKeyBytes = 16;
using KeySet = std::array<std::array<uint8_t, kMaxKeyBytes>, kKeySlots>;

bool IsKeyLength(int32_t keyLength);

// 5-byte keys: four different keys from a 32-bit seed (the pass phrase folded into four
// byte lanes) stepped by a linear congruential generator. 13- and 16-byte keys: the
// first bytes of the MD5 of the pass phrase repeated to 64 bytes, the same in every
// slot. False for an empty pass phrase, another length or a failed digest.
bool KeysFromPassPhrase(std::string_view passPhrase, int32_t keyLength, KeySet *keys);

} // namespace wepkey
