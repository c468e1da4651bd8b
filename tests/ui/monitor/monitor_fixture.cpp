#include "../common/ui_test_support.h"
#include "monitor_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dlfcn.h>

namespace monitor_test {
namespace {

QApplication &App()
{
    return ui_test::TestApplication();
}

template <class F>
F Symbol(void *module, const char *name)
{
    auto symbol = reinterpret_cast<F>(dlsym(module, name));
    if (!symbol)
        ADD_FAILURE() << "stand-in library lacks " << name;
    return symbol;
}

QString FileName(const QString &path) { return QFileInfo(path).fileName(); }

} // namespace

FakeAdapter &Fake()
{
    static FakeAdapter fake = [] {
        void *module = dlopen(MONITOR_FAKES_DIR "/libtaminab.so", RTLD_NOW | RTLD_LOCAL);
        if (!module)
            ADD_FAILURE() << dlerror();
        return FakeAdapter{
            Symbol<void (*)()>(module, "fake_taminab_reset"),
            Symbol<void (*)(int, const char *, uint8_t)>(module, "fake_taminab_configure"),
            Symbol<const char *(*)()>(module, "fake_taminab_log"),
            Symbol<void (*)(void (*)(void *), void *)>(module, "fake_taminab_on_close"),
        };
    }();
    return fake;
}

bool RecordingWaveDevice::open(const QString &path)
{
    events.push_back("open:" + FileName(path).toStdString());
    return true;
}

void RecordingWaveDevice::close(const QString &path) { events.push_back("close:" + FileName(path).toStdString()); }

bool RecordingWaveDevice::playDetached(const QString &path)
{
    events.push_back("detached:" + FileName(path).toStdString());
    return true;
}

void MonitorTest::SetUp()
{
    App();
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(runtimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qunsetenv("WLAN_WINDOWS");
    qunsetenv("WLAN_WZCSVC");
    monitor::SetMessageBoxFunction([this](const QString &text, const QString &caption, monitor::MessageIcon icon) {
        messages.push_back({text, caption, icon});
    });
    Fake().reset();
    for (const char *nic : {"libkelvanic.so", "libkelvanic9x.so"})
        ASSERT_TRUE(QFile::link(MONITOR_FAKES_DIR "/" + QString(nic), programDir.filePath(nic)));
    QDir(programDir.path()).mkdir("Sound");
    for (const char *sound : {"start.wav", "change.wav", "click.wav", "exit.wav"}) {
        QFile file(programDir.filePath(QString("Sound/") + sound));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    writeIni("");
}

void MonitorTest::TearDown() { monitor::SetMessageBoxFunction({}); }

void MonitorTest::installAdapterLibrary(const QString &fromFolder)
{
    ASSERT_TRUE(QFile::link(fromFolder + "/libtaminab.so", programDir.filePath("libtaminab.so")));
}

void MonitorTest::removeFile(const QString &name) { ASSERT_TRUE(QFile::remove(programDir.filePath(name))); }

void MonitorTest::writeIni(const QString &content)
{
    QFile file(programDir.filePath("WLAN.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
}

std::unique_ptr<monitor::TMainFrm> MonitorTest::startForm(const QStringList &arguments)
{
    // No fallback to the system's library path: the folder alone decides what is found.
    auto form = std::make_unique<monitor::TMainFrm>(
        monitor::FormOptions{QStringList{programPath()} + arguments, programPath(), false, wave});
    if (!form->terminating())
        form->FormCreate();
    return form;
}

bool MonitorTest::WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    return ui_test::WaitFor(done, timeoutMs);
}

} // namespace monitor_test
