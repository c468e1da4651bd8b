// The system's sound output, a module of its own (libqrx72db_sound.so): the multimedia
// stack it links is loaded with the first sound, not at start.
#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <map>
#include <memory>

#include "ui/sounds.h"
#include "ui/wave_length.h"

namespace monitor {
namespace {

// Time for the output to start a sound, on top of its length.
constexpr int kStartAllowanceMs = 1000;

bool Start(QSoundEffect &effect, const QString &path)
{
    effect.setSource(QUrl::fromLocalFile(path));
    effect.play();
    return effect.status() != QSoundEffect::Error;
}

// Plays one file to its end on a thread with its own event loop, so the sound goes on
// while the window closes and the user-interface thread does not process events for it.
class ToEndPlayer : public QThread {
public:
    explicit ToEndPlayer(QString path)
        : path_(std::move(path)),
          bound_(WaveFileLengthMs(path_.toStdString()).value_or(0) + kStartAllowanceMs)
    {
        start();
    }

    ~ToEndPlayer() override { wait(); }

    // Waits until the sound has played, at most its length (and the start allowance) from
    // its start on; false when the output did not let go of it even then.
    bool finish()
    {
        if (wait(bound_))
            return true;
        quit();
        return wait(kStartAllowanceMs);
    }

    ToEndPlayer(const ToEndPlayer &) = delete;
    ToEndPlayer &operator=(const ToEndPlayer &) = delete;

protected:
    void run() override
    {
        QSoundEffect effect;
        if (!Start(effect, path_))
            return;
        // Looked at from the start on: the loading's status changes come before.
        const auto endWhenDone = [this, &effect] {
            if (!effect.isPlaying() || effect.status() == QSoundEffect::Error)
                quit();
        };
        connect(&effect, &QSoundEffect::playingChanged, &effect, endWhenDone);
        connect(&effect, &QSoundEffect::statusChanged, &effect, endWhenDone);
        exec();
    }

private:
    const QString path_;
    const QDeadlineTimer bound_;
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
