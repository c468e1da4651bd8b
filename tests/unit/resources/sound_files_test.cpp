// The build puts the four sounds into the program's Sound folder as short, soft,
// well-formed WAV files (16-bit PCM, mono, 22.05 kHz).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "skin_ids.h"
#include "wave_reader.h"

namespace {

using skintest::parseWave;
using skintest::Wave;

TEST(SoundFiles, AreInTheProgramSoundFolderAndWellFormed)
{
    const char *programDir = std::getenv("WLAN_PROGRAM_DIR");
    // An unset variable fails the test instead of skipping it.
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
        EXPECT_EQ(wave->format, 1); // PCM
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->sampleRate, 22050u);
        EXPECT_EQ(wave->bitsPerSample, 16);
        // One channel of 16 bits is 2 bytes a frame, and 22050 frames a second make the 44100
        // bytes below.
        EXPECT_EQ(wave->blockAlign, 2);
        EXPECT_EQ(wave->byteRate, 44100u);

        // Valid as a duration only because the sound is mono. The limits mean more than 441 and
        // fewer than 22050 samples.
        const double seconds = double(wave->samples.size()) / wave->sampleRate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.0) << "interface sounds stay short";
        int peak = 0;
        for (int16_t sample : wave->samples)
            peak = std::max(peak, std::abs(int(sample)));
        // Integer division: the peak must be above 655 and below 16383, and the last sample within
        // 326 of zero.
        EXPECT_GT(peak, 32767 / 50) << "silent";
        EXPECT_LT(peak, 32767 / 2) << "too loud or clipped";
        EXPECT_LT(std::abs(int(wave->samples.back())), 32767 / 100) << "ends with a click";
    }
}

TEST(SoundFiles, ParserRejectsBrokenFiles)
{
    std::string why;
    EXPECT_FALSE(parseWave({}, why));
    // The data chunk claims 0xFFFF = 65535 bytes, but only four follow it.
    std::vector<uint8_t> header = {'R', 'I', 'F', 'F', 28,   0,    0, 0, 'W', 'A', 'V', 'E',
                                   'd', 'a', 't', 'a', 0xFF, 0xFF, 0, 0, 1,   2,   3,   4};
    // Replaces the 28 with the true 24 - 8 = 16; otherwise the RIFF size check would refuse the
    // file before its chunk is looked at.
    header[4] = uint8_t(header.size() - 8);
    EXPECT_FALSE(parseWave(header, why));
    EXPECT_EQ(why, "chunk runs past the end");
}

} // namespace
