// An independent Blowfish for checking: OpenSSL's, which reads the halves of a block
// big-endian, wrapped to this system's little-endian halves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reference {

// Enciphers or deciphers whole 8-byte blocks with key bytes `key` (at least one byte).
std::vector<uint8_t> Blowfish(const std::string &key, std::vector<uint8_t> data, bool encrypt,
                              bool littleEndianHalves = true);

std::string Hex(const std::vector<uint8_t> &bytes);
std::vector<uint8_t> Bytes(const std::string &hex);

} // namespace reference
