// The pieces of WEP frame protection: the RC4 key stream and the CRC-32 check value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wepkey {

// XORs data with the RC4 key stream of seed (applying it twice restores the data).
void Rc4Apply(const uint8_t *seed, size_t seedLength, uint8_t *data, size_t length);

// The IEEE 802.3 CRC-32 (reflected, polynomial 0xEDB88320), as WEP's check value uses it.
uint32_t Crc32(const uint8_t *data, size_t length);

} // namespace wepkey
