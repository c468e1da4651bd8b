// The built program: a second instance ends, "-q" ends the running monitor (and its exit
// sound is heard first).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdint>
#include <cstring>

#include "monitor_fixture.h"

namespace {

using monitor_test::MonitorTest;

class Program : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        // A copy of the program in the private folder finds its libraries there
        // ($ORIGIN), beside the stand-in NIC libraries and without an adapter library.
        const QDir built(qEnvironmentVariable("WLAN_PROGRAM_DIR"));
        ASSERT_TRUE(QFile::copy(built.filePath("qrx72db"), programPath()));
        for (const QFileInfo &file : built.entryInfoList({"*.so"}, QDir::Files)) {
            const QString name = file.fileName();
            if (name.startsWith("libtaminab") || name.startsWith("libkelvanic"))
                continue;
            ASSERT_TRUE(QFile::link(file.absoluteFilePath(), programDir.filePath(name)));
        }
    }

    void TearDown() override
    {
        for (QProcess *p : started_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
            delete p;
        }
        MonitorTest::TearDown();
    }

    QProcess *launch(const QStringList &arguments)
    {
        auto *p = new QProcess;
        started_.push_back(p);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
        if (!soundServer_.isEmpty())
            env.insert("PULSE_SERVER", soundServer_);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programPath(), arguments);
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }

    QProcess *launchRunningMonitor()
    {
        QProcess *monitor = launch({});
        const QString socket = runtimeDir.filePath("qrx72db.sock");
        EXPECT_TRUE(
            WaitFor([&] { return QFileInfo::exists(socket) || monitor->state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(monitor->state(), QProcess::Running);
        return monitor;
    }

    static QByteArray mappedFiles(QProcess *p)
    {
        QFile maps(QString("/proc/%1/maps").arg(p->processId()));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }

    static void expectCleanExit(QProcess *p)
    {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    QString soundServer_; // PULSE_SERVER of the launched programs; empty: none

private:
    std::vector<QProcess *> started_;
};

TEST_F(Program, SecondInstanceEndsAndTheFirstKeepsRunning)
{
    QProcess *first = launchRunningMonitor();
    QProcess *second = launch({});
    expectCleanExit(second);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(Program, QuitArgumentEndsTheRunningMonitor)
{
    QProcess *running = launchRunningMonitor();
    QProcess *quit = launch({"-q"});
    expectCleanExit(quit);
    expectCleanExit(running);
}

TEST_F(Program, QuitArgumentWithoutAMonitorJustEnds) { expectCleanExit(launch({"-q"})); }

// The program started from a shell without a desktop session, or asked about itself.
struct BareRun {
    int exitCode = -1;
    QString out, err;
};

BareRun RunBare(const QString &program, const QStringList &arguments, const QString &x11Display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (!x11Display.isEmpty())
        env.insert("DISPLAY", x11Display);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(Program, HelpAndVersionNeedNoDisplay)
{
    for (const char *help : {"--help", "-h"}) {
        const BareRun run = RunBare(programPath(), {help}, {});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith("usage: qrx72db [-q | -o | --help | --version]\n")) << run.out.toStdString();
        EXPECT_EQ(run.err, "");
    }
    const BareRun version = RunBare(programPath(), {"--version"}, {});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "qrx72db " WLAN_VERSION "\n");
}

TEST_F(Program, WithoutADisplayItSaysSoAndEndsWithOne)
{
    const std::pair<QString, QString> cases[] = {
        {"", "qrx72db: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start the monitor in a desktop "
             "session\n"},
        {":59999", "qrx72db: cannot open the display (could not connect to display :59999)\n"}};
    for (const auto &[display, message] : cases) {
        const BareRun run = RunBare(programPath(), {}, display);
        EXPECT_EQ(run.exitCode, 1) << display.toStdString();
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
}

// The web client (the probe's) and the multimedia stack (the sounds') are loaded when first
// used, not at start: without a sound server no sound is played, so neither is there.
TEST_F(Program, TheRunningMonitorHoldsNeitherTheWebClientNorTheSoundStack)
{
    QProcess *monitor = launchRunningMonitor();
    EXPECT_FALSE(WaitFor(
        [&] {
            const QByteArray mapped = mappedFiles(monitor);
            return mapped.contains("libcurl") || mapped.contains("libQt6Multimedia") ||
                   mapped.contains("libqrx72db_sound");
        },
        2000));
    EXPECT_EQ(monitor->state(), QProcess::Running);
}

// With a sound server named, the start sound asks for the output: its module comes in.
TEST_F(Program, TheStartSoundLoadsTheSoundOutput)
{
    soundServer_ = "unix:" + runtimeDir.filePath("no-such-server");
    QProcess *monitor = launchRunningMonitor();
    EXPECT_TRUE(WaitFor([&] { return mappedFiles(monitor).contains("libqrx72db_sound"); }));
    EXPECT_FALSE(mappedFiles(monitor).contains("libcurl"));
}

// A sound server of its own whose one output writes what it plays into a pipe, and a
// reader that keeps it in a file of 16-bit mono samples.
class RecordingSoundServer {
public:
    explicit RecordingSoundServer(const QString &folder)
        : folder_(folder)
    {
        QDir(folder_).mkpath("run");
        QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile script(path("server.pa"));
        if (script.open(QIODevice::WriteOnly))
            script.write("load-module module-pipe-sink sink_name=recorded format=s16le rate=44100 channels=1 "
                         "use_system_clock_for_timing=yes file=" +
                         QFile::encodeName(path("output")) +
                         "\nset-default-sink recorded\n"
                         "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                         QFile::encodeName(path("native")) + "\n");
        for (QProcess *p : {&server_, &recorder_}) {
            p->setProcessEnvironment(environment());
            p->setStandardInputFile(QProcess::nullDevice());
            p->setStandardErrorFile(path("server.log"), QIODevice::Append);
        }
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.start("pulseaudio", {"-n", "-F", path("server.pa"), "--daemonize=no", "--exit-idle-time=-1",
                                     "--use-pid-file=no", "--log-target=stderr"});
    }

    ~RecordingSoundServer()
    {
        for (QProcess *p : {&server_, &recorder_}) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

    RecordingSoundServer(const RecordingSoundServer &) = delete;
    RecordingSoundServer &operator=(const RecordingSoundServer &) = delete;

    QString address() const { return "unix:" + path("native"); }

    // Starts the reader once the server answers.
    bool startRecording()
    {
        if (!server_.waitForStarted(30000) ||
            !MonitorTest::WaitFor([&] { return QFileInfo::exists(path("native")); }, 30000))
            return false;
        recorder_.setStandardOutputFile(path("recorded.raw"));
        recorder_.start("cat", {path("output")});
        return recorder_.waitForStarted(30000);
    }

    // Samples recorded so far that are not silence.
    int soundingSamples() const
    {
        QFile file(path("recorded.raw"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray bytes = file.readAll();
        int sounding = 0;
        for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
            int16_t sample = 0;
            std::memcpy(&sample, bytes.constData() + at, sizeof sample);
            sounding += sample != 0;
        }
        return sounding;
    }

private:
    QString path(const QString &name) const { return folder_ + "/" + name; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", folder_);
        env.insert("XDG_RUNTIME_DIR", path("run"));
        env.insert("PULSE_SERVER", address());
        return env;
    }

    QString folder_;
    QProcess server_;
    QProcess recorder_;
};

// A wave that plays a tenth of a second of silence.
void WriteSilentWave(const QString &path)
{
    constexpr uint32_t kRate = 22050, kDataBytes = kRate / 10 * 2;
    const auto u32 = [](uint32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [](uint16_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("RIFF" + u32(36 + kDataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(kRate) + u32(kRate * 2) +
               u16(2) + u16(16) + "data" + u32(kDataBytes) + QByteArray(kDataBytes, '\0'));
}

// "-q" ends the running monitor with its exit sound: the sound's samples reach the output
// while the monitor is still there (its stream ends with the process).
TEST_F(Program, TheExitSoundIsHeardBeforeTheMonitorEnds)
{
    const QString exitSound = programDir.filePath("Sound/exit.wav");
    ASSERT_TRUE(QFile::remove(exitSound));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WLAN_PROGRAM_DIR") + "/Sound/exit.wav", exitSound));
    WriteSilentWave(programDir.filePath("Sound/start.wav"));
    RecordingSoundServer sink(programDir.filePath("sound-server"));
    ASSERT_TRUE(sink.startRecording());
    soundServer_ = sink.address();
    QProcess *running = launchRunningMonitor();
    EXPECT_EQ(sink.soundingSamples(), 0); // the start sound is silence here

    expectCleanExit(launch({"-q"}));
    expectCleanExit(running);
    // The exit sound lasts 0.44 s; at least half of it was played.
    constexpr int kHalfTheSound = 44100 * 22 / 100;
    EXPECT_TRUE(WaitFor([&] { return sink.soundingSamples() >= kHalfTheSound; }, 10000))
        << sink.soundingSamples() << " samples heard";
}

} // namespace
