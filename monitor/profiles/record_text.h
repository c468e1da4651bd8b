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

} // namespace monitor
