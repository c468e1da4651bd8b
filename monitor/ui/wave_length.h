// How long a RIFF/WAVE file plays, from its header: the data chunk's size over the
// format's byte rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace monitor {

// Milliseconds, rounded up; nothing for bytes that are not a wave with a byte rate and data.
std::optional<int> WaveLengthMs(const std::vector<uint8_t> &bytes);
// The same for a file; nothing when it cannot be read.
std::optional<int> WaveFileLengthMs(const std::string &path);

} // namespace monitor
