// The four skin sounds from the program's Sound folder. No output device or no file:
// silently nothing.
#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

#include "rules/monitor_state.h"

namespace monitor {

// What plays the files; tests put a recording one in its place.
class WaveDevice {
public:
    virtual ~WaveDevice() = default;
    virtual bool available() = 0;                // at least one output device
    virtual bool open(const QString &path) = 0;  // open and start; false on an error
    virtual void close(const QString &path) = 0; // stop and release
    // The exit sound: plays on a player of its own while the window closes; the device's
    // end waits until it has played, at most about its length.
    virtual bool playDetached(const QString &path) = 0;
};

std::shared_ptr<WaveDevice> MakeSystemWaveDevice();

class Sounds {
public:
    Sounds(const MonitorState &state, std::shared_ptr<WaveDevice> device);

    // True when the caller should StopWave the name now: while closing, after an error
    // of an ordinary sound, or once the exit sound has been handed to the player.
    bool PlayWave(const QString &name);
    bool StopWave(const QString &name);
    // PlayWave, then StopWave when PlayWave asks for it.
    void Play(const QString &name);
    void DestroySound();

private:
    QString soundPath(const QString &name) const;
    bool silenced(const QString &name) const;

    const MonitorState &state_;
    std::shared_ptr<WaveDevice> device_;
};

} // namespace monitor
