#include "terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace wlanfiles {
namespace {

// Length of the valid UTF-8 sequence at the start of text (0: not one).
size_t SequenceLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t min = 0, code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

std::string Escape(const char *format, unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Converted(std::string_view bytes, bool escapeControls)
{
    std::string shown;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = SequenceLength(bytes.substr(at));
        const auto lead = static_cast<uint8_t>(bytes[at]);
        if (length == 0) {
            shown += Escape("\\x%02X", lead);
            ++at;
            continue;
        }
        if (escapeControls && length == 1 && (lead < 0x20 || lead == 0x7F)) {
            shown += Escape("\\x%02X", lead);
        } else if (escapeControls && length == 2 && lead == 0xC2 && static_cast<uint8_t>(bytes[at + 1]) < 0xA0) {
            shown += Escape("\\u%04X", static_cast<uint8_t>(bytes[at + 1]));
        } else {
            shown.append(bytes.substr(at, length));
        }
        at += length;
    }
    return shown;
}

} // namespace

std::string Utf8WithEscapes(std::string_view bytes) { return Converted(bytes, false); }

std::string TerminalText(std::string_view bytes) { return Converted(bytes, true); }

} // namespace wlanfiles
