// The four soft interface sounds, synthesised: 16-bit PCM, mono, 22.05 kHz.
#pragma once

#include <QString>

namespace skingen {

inline constexpr int kSampleRate = 22050;

// Writes start.wav, change.wav, click.wav and exit.wav into `folder`; false on a write error.
bool writeSounds(const QString &folder);

} // namespace skingen
