#include "monitor_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <dlfcn.h>

#include <atomic>
#include <thread>

#include "app/private_messages.h"
#include "app/single_instance.h"

namespace monitor_test {
namespace {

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
        // The handle is never closed, so the pointers in the table stay valid for the whole run.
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
    FormTest::SetUp();
    qunsetenv("WLAN_WINDOWS");
    Fake().reset();
    // Symbolic links, so removeFile deletes only the link and the built library stays for the next
    // test.
    for (const char *nic : {"libkelvanic.so", "libkelvanic9x.so"})
        ASSERT_TRUE(QFile::link(MONITOR_FAKES_DIR "/" + QString(nic), programDir.filePath(nic)));
    writeIni("");
}

void SendFromOutside(const QByteArray &bytes, const std::function<bool()> &handled)
{
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        QLocalSocket socket;
        socket.connectToServer(monitor::SingleInstance::RuntimeFolder() + "/qrx72db.sock");
        if (socket.waitForConnected(10000)) {
            socket.write(bytes);
            socket.waitForBytesWritten(10000);
            socket.waitForDisconnected(10000);
        }
        sent = true;
    });
    EXPECT_TRUE(MonitorTest::WaitFor([&] { return sent && handled(); }));
    sender.join();
}

void OpenByStartingAgain(monitor::TMainFrm &form)
{
    // The message a second start sends before it ends.
    SendFromOutside(monitor::EncodeMessage({monitor::MSG_SHOW_MONITOR, 0, 1}),
                    [&form] { return form.context.windowVisible(); });
}

void MonitorTest::installAdapterLibrary(const QString &fromFolder)
{
    ASSERT_TRUE(QFile::link(fromFolder + "/libtaminab.so", programDir.filePath("libtaminab.so")));
}

void MonitorTest::removeFile(const QString &name) { ASSERT_TRUE(QFile::remove(programDir.filePath(name))); }

} // namespace monitor_test
