// The system's sound output, a module of its own (libqrx72db_sound.so): the multimedia
// stack it links is loaded with the first sound, not at start.
#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <map>
#include <memory>

#include "ui/sounds.h"
#include "ui/wave_length.h"

namespace monitor {
namespace {

// How long the output may take to have the sound loaded and playing, and how long a
// player may take to let go of the output after its sound.
constexpr int kStartAllowanceMs = 2000;
constexpr int kReleaseAllowanceMs = 500;

bool Start(QSoundEffect &effect, const QString &path)
{
    effect.setSource(QUrl::fromLocalFile(path));
    effect.play();
    return effect.status() != QSoundEffect::Error;
}

// Plays one file to its end on a thread with its own event loop, so the sound goes on
// while the window closes and the user-interface thread does not process events for it.
// The thread ends when the sound has played, at most its length after it started, or
// when the output has not started it within the start allowance.
class ToEndPlayer : public QThread {
public:
    explicit ToEndPlayer(QString path)
        : path_(std::move(path)),
          lengthMs_(WaveFileLengthMs(path_.toStdString()).value_or(0)),
          bound_(kStartAllowanceMs + lengthMs_ + kReleaseAllowanceMs)
    {
        start();
    }

    ~ToEndPlayer() override { wait(); }

    // Waits until the thread has ended; false when the output did not let go of it even
    // after its bounds.
    bool finish()
    {
        if (wait(bound_))
            return true;
        quit();
        return wait(kReleaseAllowanceMs);
    }

    ToEndPlayer(const ToEndPlayer &) = delete;
    ToEndPlayer &operator=(const ToEndPlayer &) = delete;

protected:
    void run() override
    {
        QSoundEffect effect;
        if (!Start(effect, path_))
            return;
        QTimer bound;
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, &bound, [this] { quit(); });
        bound.start(kStartAllowanceMs);
        // Looked at from the start on: the loading's status changes come before.
        const auto follow = [this, &effect, &bound] {
            if (!effect.isPlaying() || effect.status() == QSoundEffect::Error)
                quit();
            else if (effect.status() == QSoundEffect::Ready && !started_) {
                started_ = true;
                bound.start(lengthMs_);
            }
        };
        connect(&effect, &QSoundEffect::playingChanged, &effect, follow);
        connect(&effect, &QSoundEffect::statusChanged, &effect, follow);
        exec();
    }

private:
    const QString path_;
    const int lengthMs_;
    const QDeadlineTimer bound_;
    bool started_ = false; // the player thread's
};

class SystemWaveDevice : public WaveDevice {
public:
    SystemWaveDevice() = default;
    SystemWaveDevice(const SystemWaveDevice &) = delete;
    SystemWaveDevice &operator=(const SystemWaveDevice &) = delete;

    ~SystemWaveDevice() override
    {
        effects_.clear();
        // A player stuck in the output stays behind: the process is ending.
        if (detached_ && !detached_->finish())
            static_cast<void>(detached_.release());
    }

    bool available() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    bool open(const QString &path) override
    {
        auto &effect = effects_[path];
        effect = std::make_unique<QSoundEffect>();
        return Start(*effect, path);
    }

    void close(const QString &path) override { effects_.erase(path); }

    bool playDetached(const QString &path) override
    {
        detached_ = std::make_unique<ToEndPlayer>(path);
        return true;
    }

private:
    std::unique_ptr<ToEndPlayer> detached_;
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

} // namespace
} // namespace monitor

extern "C" __attribute__((visibility("default"))) monitor::WaveDevice *qrx72db_new_wave_device()
{
    return new monitor::SystemWaveDevice;
}
