// Bounded copies into fixed text fields: never overrun, always terminated, the rest
// of the field zero.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace taminab {

inline void CopyText(char *field, size_t fieldSize, std::string_view text)
{
    if (fieldSize == 0)
        return;
    const size_t n = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, fieldSize - n);
}

template <size_t N>
inline void CopyText(char (&field)[N], std::string_view text)
{
    CopyText(field, N, text);
}

// The text of a fixed field that may lack a terminator.
template <size_t N>
inline std::string_view FieldText(const char (&field)[N])
{
    return std::string_view(field, strnlen(field, N));
}

} // namespace taminab
