#include "ui/wave_length.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace monitor {
namespace {

uint32_t ReadU32(const std::vector<uint8_t> &bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

bool TagAt(const std::vector<uint8_t> &bytes, size_t at, const char (&tag)[5])
{
    return bytes.size() >= at + 4 && std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

constexpr size_t kChunkHeader = 8;
constexpr size_t kByteRateInFormat = 8; // after format tag, channels and sample rate

} // namespace

std::optional<int> WaveLengthMs(const std::vector<uint8_t> &bytes)
{
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE"))
        return std::nullopt;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + kChunkHeader <= bytes.size();) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + kChunkHeader;
        if (TagAt(bytes, at, "fmt ") && size >= kByteRateInFormat + 4 && body + kByteRateInFormat + 4 <= bytes.size())
            byteRate = ReadU32(bytes, body + kByteRateInFormat);
        if (TagAt(bytes, at, "data")) {
            if (byteRate == 0)
                return std::nullopt;
            return static_cast<int>((uint64_t(size) * 1000 + byteRate - 1) / byteRate);
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}

std::optional<int> WaveFileLengthMs(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return WaveLengthMs(bytes);
}

} // namespace monitor
