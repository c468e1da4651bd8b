/*
 * Renders the interface sounds from short note lists and writes each as a WAV file. Notes are
 * summed in floating point, turned into 16-bit samples and then put behind a 44-byte header. The
 * files are written one after another, and the first failure stops the rest.
 */
#include "sounds.h"

#include <QDataStream>
#include <QFile>
#include <QtMath>
#include <vector>

namespace skingen {
namespace {

struct Note {
    double startSeconds;
    double hertz;
    double seconds;
    double level; // peak, as a share of full scale
};

// Soft bell-like tones: a sine with a little octave, a short attack and an exponential tail.
std::vector<qint16> synthesise(std::initializer_list<Note> notes, double totalSeconds)
{
    std::vector<double> mix(size_t(totalSeconds * kSampleRate), 0.0);
    for (const Note &note : notes) {
        const size_t first = size_t(note.startSeconds * kSampleRate);
        const size_t count = size_t(note.seconds * kSampleRate);
        // The second bound cuts off a note that would run past the buffer.
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / kSampleRate;
            // The attack climbs from 0 over 6 ms and the release falls to 0 over the last 12 ms,
            // so a note neither starts nor stops with an audible jump.
            const double attack = qMin(1.0, t / 0.006);
            const double release = qMin(1.0, (note.seconds - t) / 0.012);
            const double envelope = attack * release * std::exp(-t * 5.0 / note.seconds);
            const double wave = std::sin(2 * M_PI * note.hertz * t) + 0.18 * std::sin(4 * M_PI * note.hertz * t);
            // 1.18 is the largest sum the two sines could reach, so a note stays within its level;
            // overlapping notes add up.
            mix[first + i] += note.level * envelope * wave / 1.18;
        }
    }
    std::vector<qint16> samples;
    samples.reserve(mix.size());
    for (double value : mix)
        samples.push_back(qint16(qBound(-32767.0, value * 32767.0, 32767.0)));
    return samples;
}

bool writeWave(const QString &path, const std::vector<qint16> &samples)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    // QDataStream defaults to big-endian, while RIFF numbers are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples.size() * sizeof(qint16));
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1543 samples give 3086 data bytes and a size
    // of 3122.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kSampleRate) << quint32(kSampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 sample : samples)
        out << sample;
    // Flushing here brings out write errors that buffering would otherwise hide until the file
    // closes.
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

bool writeSounds(const QString &folder)
{
    // A rising third to greet, a falling one to part; short, quiet ticks for pointer feedback.
    const auto start = synthesise({{0.0, 659.3, 0.22, 0.30}, {0.11, 830.6, 0.30, 0.28}}, 0.42);
    const auto exit = synthesise({{0.0, 830.6, 0.22, 0.28}, {0.11, 554.4, 0.32, 0.28}}, 0.44);
    const auto change = synthesise({{0.0, 1318.5, 0.045, 0.14}}, 0.05);
    const auto click = synthesise({{0.0, 987.8, 0.06, 0.24}, {0.0, 1975.5, 0.03, 0.06}}, 0.07);
    return writeWave(folder + "/start.wav", start) && writeWave(folder + "/exit.wav", exit) &&
           writeWave(folder + "/change.wav", change) && writeWave(folder + "/click.wav", click);
}

} // namespace skingen
