// The length of a wave from its header, which bounds the wait for the exit sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/wave_length.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes &bytes, const std::string &text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void AppendU32(Bytes &bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// RIFF, WAVE, optionally a chunk before the format, the format with `byteRate`, the data.
Bytes Wave(uint32_t byteRate, uint32_t dataBytes, uint32_t extraChunkBytes = 0)
{
    Bytes bytes;
    Append(bytes, "RIFF");
    AppendU32(bytes, 0);
    Append(bytes, "WAVE");
    if (extraChunkBytes) {
        Append(bytes, "LIST");
        AppendU32(bytes, extraChunkBytes);
        bytes.resize(bytes.size() + extraChunkBytes + (extraChunkBytes & 1));
    }
    Append(bytes, "fmt ");
    AppendU32(bytes, 16);
    AppendU32(bytes, 0x00010001); // PCM, one channel
    AppendU32(bytes, byteRate / 2);
    AppendU32(bytes, byteRate);
    AppendU32(bytes, 0x00100002); // block 2, 16 bits
    Append(bytes, "data");
    AppendU32(bytes, dataBytes);
    bytes.resize(bytes.size() + dataBytes);
    return bytes;
}

TEST(WaveLength, FromTheDataSizeOverTheByteRate)
{
    const struct {
        Bytes bytes;
        std::optional<int> ms;
    } cases[] = {
        {Wave(44100, 19404), 440},    // the skin's exit sound
        {Wave(44100, 19405), 441},    // rounded up
        {Wave(8000, 8000, 7), 1000},  // an odd chunk before the format is padded
        {Wave(0, 100), std::nullopt}, // no byte rate
        {Bytes{'R', 'I', 'F', 'F'}, std::nullopt},
        {[] {
             Bytes b = Wave(44100, 100);
             b[8] = 'X'; // not WAVE
             return b;
         }(),
         std::nullopt},
        {[] {
             Bytes b = Wave(44100, 100);
             b.resize(36); // cut before the data chunk
             return b;
         }(),
         std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(monitor::WaveLengthMs(c.bytes), c.ms);
}

TEST(WaveLength, AFileThatCannotBeReadHasNone)
{
    EXPECT_EQ(monitor::WaveFileLengthMs("/nonexistent/exit.wav"), std::nullopt);
}

} // namespace
