#include "ui/sounds.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include "base/library_loader.h"
#include "skin_ids.h"
#include "ui/sound_server.h"

namespace monitor {
namespace {

// Beside the program (its build folder), in its private library folder (installed), else
// where its run path says.
std::vector<std::string> ModuleFolders()
{
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    return {program, program + "/../lib/qrx72db", ""};
}

// The system's output, from its module once a sound is asked for (none without a sound
// server). The module stays loaded for the process.
class SystemWaveDevice : public WaveDevice {
public:
    bool available() override { return SoundServerPresent() && output() && output()->available(); }

    bool open(const QString &path) override { return output() && output()->open(path); }

    void close(const QString &path) override
    {
        if (output_) // nothing was opened before the module
            output_->close(path);
    }

    bool playDetached(const QString &path) override { return output() && output()->playDetached(path); }

private:
    WaveDevice *output()
    {
        if (!loaded_) {
            loaded_ = true;
            void *module = LoadLibraryFrom(ModuleFolders(), kSoundModule);
            using Factory = WaveDevice *(*)();
            if (auto factory = module ? reinterpret_cast<Factory>(dlsym(module, "qrx72db_new_wave_device")) : nullptr)
                output_.reset(factory());
        }
        return output_.get();
    }

    static constexpr const char *kSoundModule = "libqrx72db_sound.so";
    bool loaded_ = false;
    std::unique_ptr<WaveDevice> output_;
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

// Once the monitor is closing only its exit sound plays.
bool Sounds::silenced(const QString &name) const { return state_.closing && name != "exit.wav"; }

bool Sounds::PlayWave(const QString &name)
{
    if (silenced(name))
        return true;
    if (!state_.soundAvailable)
        return false;
    const QString path = soundPath(name);
    if (!QFileInfo::exists(path))
        return false;
    if (name == "exit.wav")
        return device_->playDetached(path);
    device_->close(path);
    return !device_->open(path);
}

bool Sounds::StopWave(const QString &name)
{
    if (silenced(name))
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
    if (!state_.soundAvailable) // the end's own clean-up: closing does not skip it
        return;
    for (std::string_view file : wlan::skin::kSoundFiles)
        device_->close(soundPath(QString::fromUtf8(file.data(), static_cast<int>(file.size()))));
}

} // namespace monitor
