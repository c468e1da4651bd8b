/*
 * Plays the skin's wave files through a WaveDevice. Sounds checks the state flags and the file,
 * then hands the full path to the device; the result of PlayWave decides whether Play releases the
 * sound at once. The MonitorState is held by reference and must outlive Sounds.
 */
#include "ui/sounds.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "skin_ids.h"
#include "ui/sound_server.h"

namespace monitor {
namespace {

// Keeps one effect per path until close() erases it. The detached effect has a slot of its own, so
// close() cannot cut it off; a second detached sound replaces the first.
class SystemWaveDevice : public WaveDevice {
public:
    // The server check comes first, so without a server the toolkit is not asked for its outputs.
    bool available() override { return SoundServerPresent() && !QMediaDevices::audioOutputs().isEmpty(); }

    bool open(const QString &path) override { return start(effects_[path], path); }

    void close(const QString &path) override { effects_.erase(path); }

    bool playDetached(const QString &path) override { return start(detached_, path); }

private:
    static bool start(std::unique_ptr<QSoundEffect> &effect, const QString &path)
    {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effect->play();
        // Only an error known by now counts; a file that is still loading gives true.
        return effect->status() != QSoundEffect::Error;
    }

    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    std::unique_ptr<QSoundEffect> detached_;
};

} // namespace

std::shared_ptr<WaveDevice> MakeSystemWaveDevice() { return std::make_shared<SystemWaveDevice>(); }

Sounds::Sounds(const MonitorState &state, std::shared_ptr<WaveDevice> device)
    : state_(state),
      device_(std::move(device))
{
}

// An absolute path stands in for changing the current directory, which would touch
// the whole process.
QString Sounds::soundPath(const QString &name) const
{
    return QString::fromStdString(state_.dataDir) + "Sound/" + name;
}

bool Sounds::PlayWave(const QString &name)
{
    if (state_.closing)
        return true;
    if (!state_.soundAvailable)
        return false;
    const QString path = soundPath(name);
    if (!QFileInfo::exists(path))
        return false;
    // The true this gives on success makes Play call StopWave, which closes only an ordinary
    // effect of that path, so the exit sound plays on.
    if (name == "exit.wav")
        return device_->playDetached(path);
    device_->close(path);
    // Inverted on purpose: a sound that started gives false and keeps running, a failed one gives
    // true and Play closes it.
    return !device_->open(path);
}

bool Sounds::StopWave(const QString &name)
{
    if (state_.closing)
        return true;
    if (state_.soundAvailable && QFileInfo::exists(soundPath(name)))
        device_->close(soundPath(name));
    return true;
}

void Sounds::Play(const QString &name)
{
    if (PlayWave(name))
        StopWave(name);
}

void Sounds::DestroySound()
{
    if (state_.closing || !state_.soundAvailable)
        return;
    for (std::string_view file : wlan::skin::kSoundFiles)
        device_->close(soundPath(QString::fromUtf8(file.data(), static_cast<int>(file.size()))));
}

} // namespace monitor
