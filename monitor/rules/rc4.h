// RC4 stream cipher, used to keep WEP keys unreadable in profile files.
#pragma once

#include <cstdint>
#include <span>

namespace monitor {

// Enciphers or deciphers data in place (RC4 is its own inverse). An empty key leaves
// the data unchanged.
void Rc4Apply(std::span<const uint8_t> key, std::span<uint8_t> data);

} // namespace monitor
