// The monitor with stand-in adapter and NIC libraries in its program folder, and a
// recording sound output.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_fixture.h"

namespace monitor_test {

// The stand-in adapter library's knobs and call log (loaded from the fakes folder).
struct FakeAdapter {
    void (*reset)();
    void (*configure)(int openOk, const char *matchingId, uint8_t stationState);
    const char *(*log)();
    void (*onClose)(void (*hook)(void *), void *context);
};
FakeAdapter &Fake();

class RecordingWaveDevice : public monitor::WaveDevice {
public:
    bool available() override { return true; }
    bool open(const QString &path) override;
    void close(const QString &path) override;
    bool playDetached(const QString &path) override;
    std::vector<std::string> events; // "open:click.wav", "close:click.wav", "detached:exit.wav"
};

using ui_test::ShownMessage;

// Sends raw bytes to the running monitor's socket from another thread, as another
// process would, until `handled` holds, while this thread keeps handling events.
void SendFromOutside(const QByteArray &bytes, const std::function<bool()> &handled);
// What a person gets by starting the monitor again (from the menu): the running
// monitor's window comes up.
void OpenByStartingAgain(monitor::TMainFrm &form);

class MonitorTest : public ui_test::FormTest {
protected:
    void SetUp() override;

    void installAdapterLibrary(const QString &fromFolder = MONITOR_FAKES_DIR);
    void removeFile(const QString &name);

    // Builds the form as the program does, with the recording sound output.
    std::unique_ptr<monitor::TMainFrm> startForm(const QStringList &arguments = {})
    {
        return createForm(arguments, wave);
    }

    std::shared_ptr<RecordingWaveDevice> wave = std::make_shared<RecordingWaveDevice>();
};

} // namespace monitor_test
