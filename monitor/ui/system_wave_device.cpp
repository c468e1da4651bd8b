// The system's sound output, a module of its own (libqrx72db_sound.so): the multimedia
// stack it links is loaded with the first sound, not at start.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <memory>

#include "ui/sounds.h"

namespace monitor {
namespace {

class SystemWaveDevice : public WaveDevice {
public:
    bool available() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    bool open(const QString &path) override { return start(effects_[path], path); }

    void close(const QString &path) override { effects_.erase(path); }

    bool playDetached(const QString &path) override { return start(detached_, path); }

private:
    static bool start(std::unique_ptr<QSoundEffect> &effect, const QString &path)
    {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effect->play();
        return effect->status() != QSoundEffect::Error;
    }

    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    std::unique_ptr<QSoundEffect> detached_;
};

} // namespace
} // namespace monitor

extern "C" __attribute__((visibility("default"))) monitor::WaveDevice *qrx72db_new_wave_device()
{
    return new monitor::SystemWaveDevice;
}
