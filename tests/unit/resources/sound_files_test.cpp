// The build puts the four sounds into the program's Sound folder as short, soft,
// well-formed WAV files (16-bit PCM, mono, 22.05 kHz).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "skin_ids.h"

namespace {

struct Wave {
    uint16_t format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
    uint32_t sampleRate = 0, byteRate = 0;
    std::vector<int16_t> samples;
};

uint32_t readU32(const std::vector<uint8_t> &bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t readU16(const std::vector<uint8_t> &bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

// Walks the RIFF chunks; nothing is read past the end of the file.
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
        if (size > bytes.size() - at - 8) {
            why = "chunk runs past the end";
            return std::nullopt;
        }
        const size_t body = at + 8;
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
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        why = "fmt or data chunk missing";
        return std::nullopt;
    }
    return wave;
}

TEST(SoundFiles, AreInTheProgramSoundFolderAndWellFormed)
{
    const char *programDir = std::getenv("WLAN_PROGRAM_DIR");
    ASSERT_NE(programDir, nullptr) << "the test harness names the program directory";
    for (std::string_view name : wlan::skin::kSoundFiles) {
        SCOPED_TRACE(std::string(name));
        const std::filesystem::path path = std::filesystem::path(programDir) / "Sound" / std::string(name);
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::string why;
        const std::optional<Wave> wave = parseWave(bytes, why);
        ASSERT_TRUE(wave) << why;
        EXPECT_EQ(wave->format, 1);  // PCM
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->sampleRate, 22050u);
        EXPECT_EQ(wave->bitsPerSample, 16);
        EXPECT_EQ(wave->blockAlign, 2);
        EXPECT_EQ(wave->byteRate, 44100u);

        const double seconds = double(wave->samples.size()) / wave->sampleRate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.0) << "interface sounds stay short";
        int peak = 0;
        for (int16_t sample : wave->samples)
            peak = std::max(peak, std::abs(int(sample)));
        EXPECT_GT(peak, 32767 / 50) << "silent";
        EXPECT_LT(peak, 32767 / 2) << "too loud or clipped";
        EXPECT_LT(std::abs(int(wave->samples.back())), 32767 / 100) << "ends with a click";
    }
}

TEST(SoundFiles, ParserRejectsBrokenFiles)
{
    std::string why;
    EXPECT_FALSE(parseWave({}, why));
    std::vector<uint8_t> header = {'R', 'I', 'F', 'F', 28, 0, 0, 0, 'W', 'A', 'V', 'E',
                                   'd', 'a', 't', 'a', 0xFF, 0xFF, 0, 0, 1, 2, 3, 4};
    header[4] = uint8_t(header.size() - 8);
    EXPECT_FALSE(parseWave(header, why));
    EXPECT_EQ(why, "chunk runs past the end");
}

}  // namespace
