// Hex text of key bytes: two uppercase digits per byte, no separators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyprotect {

std::string BytesToHex(const uint8_t *bytes, size_t count);

// Value of one digit: 0-9, A-F and a-f; any other character (a blank included) counts as 0.
uint8_t HexDigitValue(char c);

// One byte per pair of characters; a trailing odd character is dropped.
std::vector<uint8_t> HexToBytes(std::string_view hex);

} // namespace keyprotect
