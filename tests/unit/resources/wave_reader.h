// Reads a RIFF/WAVE file's format and 16-bit samples, for checking the skin's sounds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skintest {

struct Wave {
    uint16_t format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
    uint32_t sampleRate = 0, byteRate = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks without reading past the end; on failure `why` says what is wrong.
std::optional<Wave> parseWave(const std::vector<uint8_t> &bytes, std::string &why);

} // namespace skintest
