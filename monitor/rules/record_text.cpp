/*
 * Decides how record bytes appear on screen and how screen text goes back into a record.
 * IsValidUtf8 picks the reading, ShownTextUtf8 applies it, and RecordBytesOf repeats that
 * conversion to recognise unchanged text.
 */
#include "rules/record_text.h"

namespace monitor {

bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        unsigned minimum = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Leads 0xC0 and 0xC1 are refused because they could only start overlong forms.
            length = 2, minimum = 0x80, code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, minimum = 0x800, code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, minimum = 0x10000, code = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false; // a sequence cut off at the end
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = code << 6 | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

std::string ShownTextUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string shown;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            shown += c;
        } else {
            // Latin-1 codes match the first 256 Unicode code points, so two bytes suffice: E9
            // becomes C3 A9.
            shown += static_cast<char>(0xC0 | byte >> 6);
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return shown;
}

std::string RecordBytesOf(std::string_view shownUtf8, std::string_view originalBytes)
{
    // A stored lone E9 shows as C3 A9; returning the original keeps it one byte when the text was
    // not edited.
    if (!originalBytes.empty() && ShownTextUtf8(originalBytes) == shownUtf8)
        return std::string(originalBytes);
    return std::string(shownUtf8);
}

} // namespace monitor
