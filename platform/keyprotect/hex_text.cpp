/*
 * Converts between bytes and hex text, high digit first; reading never fails, since bad characters
 * become 0.
 */
#include "hex_text.h"

namespace keyprotect {

std::string BytesToHex(const uint8_t *bytes, size_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0F];
    }
    return hex;
}

uint8_t HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return uint8_t(c - 'a' + 10);
    return 0;
}

std::vector<uint8_t> HexToBytes(std::string_view hex)
{
    std::vector<uint8_t> bytes(hex.size() / 2);
    // "3f" gives 0x3F, "A" and a blank give 0xA0, and "ABC" gives the single byte 0xAB.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(HexDigitValue(hex[2 * i]) << 4 | HexDigitValue(hex[2 * i + 1]));
    return bytes;
}

} // namespace keyprotect
