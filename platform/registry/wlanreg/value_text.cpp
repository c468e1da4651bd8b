/*
 * Turns registry values into the text of a query line and command-line text back into value bytes.
 * Both directions look types up in one table, so a listed type is printed and accepted under the
 * same name. The value's type picks how its bytes are written or parsed, and the number parsers
 * share one strict helper that refuses partial matches.
 */
#include "value_text.h"
#include "reg_text.h"

#include <array>
#include <charconv>
#include <cstring>

namespace wlanreg::tool {

namespace {
struct TypeName {
    uint32_t type;
    const char *name;
};
constexpr std::array<TypeName, 4> typeNames{
    {{REG_SZ, "REG_SZ"}, {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"}}};

// A type missing from the table prints as REG_NONE, a name typeFromName does not take back.
const char *nameOfType(uint32_t type)
{
    for (const TypeName &entry : typeNames)
        if (entry.type == type)
            return entry.name;
    return "REG_NONE";
}

std::string dataOf(const Value &value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        const auto *text = reinterpret_cast<const char *>(value.data.data());
        // Stops at the first zero byte or at the end of the data, so text stored without a
        // terminator is not read past.
        return std::string(text, strnlen(text, value.data.size()));
    }
    case REG_DWORD:
        return std::to_string(value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                              static_cast<uint32_t>(value.data[3]) << 24);
    // Binary data and unlisted types: two digits a byte, high half first, so the bytes 0A FF print
    // as 0AFF.
    default: {
        std::string hex;
        for (uint8_t byte : value.data) {
            hex += digits[byte >> 4];
            hex += digits[byte & 0xF];
        }
        return hex;
    }
    }
}

// The whole text as one number of the base, or nullopt.
std::optional<uint32_t> wholeNumber(const std::string &text, size_t start, int base)
{
    uint32_t number = 0;
    const char *first = text.data() + start;
    const char *last = text.data() + text.size();
    const auto [end, failure] = std::from_chars(first, last, number, base);
    // Leftover characters fail as well as overflow: 12x stops before the x, and 4294967296 does
    // not fit 32 bits.
    if (failure != std::errc() || end != last)
        return std::nullopt;
    return number;
}

std::optional<std::vector<uint8_t>> dwordData(const std::string &text, std::string *error)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::optional<uint32_t> number = wholeNumber(text, hex ? 2 : 0, hex ? 16 : 10);
    if (!number) {
        *error = "REG_DWORD data must be a number from 0 to 4294967295, decimal or 0x hex: \"" + text + "\"";
        return std::nullopt;
    }
    const uint32_t dword = *number;
    // Low byte first, the order dataOf reads: 258 (0x102) becomes 02 01 00 00.
    return std::vector<uint8_t>{uint8_t(dword), uint8_t(dword >> 8), uint8_t(dword >> 16), uint8_t(dword >> 24)};
}

std::optional<std::vector<uint8_t>> binaryData(const std::string &text, std::string *error)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::optional<uint32_t> byte = wholeNumber(text.substr(i, 2), 0, 16);
        if (!byte)
            break;
        bytes.push_back(static_cast<uint8_t>(*byte));
    }
    // A bad pair ends the loop early and an odd last digit is not read, so either leaves too few
    // bytes: ABC gives one byte for three digits. Empty text passes as empty data.
    if (bytes.size() * 2 == text.size())
        return bytes;
    *error = "REG_BINARY data must be pairs of hex digits: \"" + text + "\"";
    return std::nullopt;
}
} // namespace

std::string queryLine(const Value &value)
{
    return (value.name.empty() ? std::string("(Default)") : value.name) + '\t' + nameOfType(value.type) + '\t' +
           dataOf(value);
}

std::optional<uint32_t> typeFromName(const std::string &name)
{
    for (const TypeName &entry : typeNames)
        if (name == entry.name)
            return entry.type;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> dataFromText(uint32_t type, const std::string &text, std::string *error)
{
    switch (type) {
    case REG_DWORD:
        return dwordData(text, error);
    case REG_BINARY:
        return binaryData(text, error);
    default:
        return textValueData(text);
    }
}

} // namespace wlanreg::tool
