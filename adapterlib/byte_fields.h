// Little-endian fields of driver answers, read without alignment assumptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace taminab {

inline uint32_t ReadU32(const uint8_t *bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

} // namespace taminab
