/*
 * Checks the RIFF/WAVE header, then steps from chunk to chunk, gathering format fields and samples
 * into one Wave. The little-endian readers do no bounds checks, so parseWave compares sizes before
 * it calls them. A failure returns nothing and leaves the reason in why; success does not touch
 * why.
 */
#include "wave_reader.h"

#include <cstring>

namespace skintest {
namespace {

uint32_t readU32(const std::vector<uint8_t> &bytes, size_t at)
{
    // Widened before shifting, since a top byte of 0x80 or more would overflow a signed int.
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t readU16(const std::vector<uint8_t> &bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

} // namespace

std::optional<Wave> parseWave(const std::vector<uint8_t> &bytes, std::string &why)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        why = "no RIFF/WAVE header";
        return std::nullopt;
    }
    if (readU32(bytes, 4) != bytes.size() - 8) {
        why = "RIFF size does not match the file";
        return std::nullopt;
    }
    Wave wave;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = readU32(bytes, at + 4);
        // Written as a subtraction so a huge size cannot wrap; the loop condition keeps it from
        // going below zero.
        if (size > bytes.size() - at - 8) {
            why = "chunk runs past the end";
            return std::nullopt;
        }
        const size_t body = at + 8;
        // A format chunk under 16 bytes is skipped like an unknown one and ends as missing.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            wave.format = readU16(bytes, body);
            wave.channels = readU16(bytes, body + 2);
            wave.sampleRate = readU32(bytes, body + 4);
            wave.byteRate = readU32(bytes, body + 8);
            wave.blockAlign = readU16(bytes, body + 12);
            wave.bitsPerSample = readU16(bytes, body + 14);
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            for (size_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(int16_t(readU16(bytes, body + i)));
            haveData = true;
        }
        // Chunks start at even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        why = "fmt or data chunk missing";
        return std::nullopt;
    }
    return wave;
}

} // namespace skintest
