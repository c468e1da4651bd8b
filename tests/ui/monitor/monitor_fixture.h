// A private program folder (WLAN.INI, Sound/, stand-in libraries), a private runtime
// folder, recorded message boxes and sounds, and the main form built from them.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "base/message_box.h"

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

struct ShownMessage {
    QString text;
    QString caption;
    monitor::MessageIcon icon;
};

class MonitorTest : public ::testing::Test {
public:
    // Processes events until `done` holds or `timeoutMs` passed.
    static bool WaitFor(const std::function<bool()> &done, int timeoutMs = 20000);

protected:
    void SetUp() override;
    void TearDown() override;

    QString programPath() const { return programDir.path() + "/qrx72db"; }
    void installAdapterLibrary(const QString &fromFolder = MONITOR_FAKES_DIR);
    void removeFile(const QString &name);
    void writeIni(const QString &content);

    // Builds the form as the program does: constructor, then FormCreate unless ending.
    std::unique_ptr<monitor::TMainFrm> startForm(const QStringList &arguments = {});

    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    std::shared_ptr<RecordingWaveDevice> wave = std::make_shared<RecordingWaveDevice>();
    std::vector<ShownMessage> messages;
};

} // namespace monitor_test
