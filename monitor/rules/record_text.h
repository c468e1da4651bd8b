// Bounded copies between texts and the records' fixed text fields: a copy never runs
// past the field and always leaves it terminated, the rest of the field zero.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace monitor {

template <size_t N>
inline void CopyToField(char (&field)[N], std::string_view text)
{
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

template <size_t N>
inline std::string TextOfField(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// One rule between the bytes of a record's text and the text on the screen: bytes that
// are valid UTF-8 show as UTF-8, any other bytes as Latin-1 (one character per byte).
bool IsValidUtf8(std::string_view bytes);
// The screen text of the bytes, itself in UTF-8.
std::string ShownTextUtf8(std::string_view bytes);
// The bytes of a screen text (UTF-8): the original bytes when the text is what they
// show, so an unchanged text goes back byte for byte; otherwise the text's own UTF-8.
std::string RecordBytesOf(std::string_view shownUtf8, std::string_view originalBytes = {});

} // namespace monitor
