#include "form_fixture.h"

#include "person.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include "registry_store.h"
#include "ui_test_support.h"

namespace ui_test {

::testing::AssertionResult ClickAndSee(monitor::TMainFrm &form, QWidget *control)
{
    if (auto clicked = Click(control); !clicked)
        return clicked;
    if (!FormTest::WaitFor([&] { return !form.pages.tabSwitching(); }))
        return ::testing::AssertionFailure() << "the page of " << Describe(control).toStdString() << " never showed";
    return ::testing::AssertionSuccess();
}

bool FormTest::WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer recheck;
    // The timer guarantees an event about every 25 ms. Without it the wait below could sleep for
    // as long as no event came, and neither the condition nor the deadline would be looked at
    // again.
    recheck.start(25);
    while (!done()) {
        // The condition is tested before the deadline, so one that already holds succeeds even
        // with a timeout of 0.
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void FormTest::SetUp()
{
    TestApplication();
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(runtimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qunsetenv("WLAN_WZCSVC");
    // The handler captures this test object, which is why TearDown has to replace it before the
    // object is gone.
    monitor::SetMessageBoxFunction([this](const QString &text, const QString &caption, monitor::MessageIcon icon) {
        messages.push_back({text, caption, icon});
    });
    QDir(programDir.path()).mkdir("Sound");
    for (const char *sound : {"start.wav", "change.wav", "click.wav", "exit.wav"}) {
        // Opening for writing creates an empty file: the names exist in the folder, but there is
        // no sound data in them.
        QFile file(programDir.filePath(QString("Sound/") + sound));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

void FormTest::TearDown()
{
    monitor::SetMessageBoxFunction({});
    driver.reset();
}

void FormTest::startDriver(const drvtest::Options &options, const std::vector<std::string> &serveArgs)
{
    driver = std::make_unique<drvtest::PrivateDriver>(options, serveArgs);
    ASSERT_TRUE(driver->running()) << driver->log();
    wlanreg::Store::resetProcess(); // the store the driver's environment names
}

void FormTest::linkBuildLibraries()
{
    const QDir bin(QString::fromStdString(drvtest::programDir()));
    // A link is not made over an existing name, so a second call in the same test fails here.
    for (const QString &library : bin.entryList({"lib*.so*"}, QDir::Files))
        ASSERT_TRUE(QFile::link(bin.filePath(library), programDir.filePath(library)));
}

void FormTest::writeIni(const QString &content)
{
    QFile file(programDir.filePath("WLAN.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
}

void FormTest::pointProbeAt(const std::string &url)
{
    QString text = readIni();
    text.replace(QRegularExpression("^(URL[1-5])=.*$", QRegularExpression::MultilineOption),
                 "\\1=" + QString::fromStdString(url));
    writeIni(text);
}

QString FormTest::readIni() const
{
    QFile file(programDir.filePath("WLAN.INI"));
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::unique_ptr<monitor::TMainFrm> FormTest::createForm(const QStringList &arguments,
                                                        std::shared_ptr<monitor::WaveDevice> wave)
{
    auto form = std::make_unique<monitor::TMainFrm>(
        monitor::FormOptions{QStringList{programPath()} + arguments, programPath(), false, std::move(wave)});
    if (!form->terminating())
        form->FormCreate();
    // The start-up's presence check ends after the driver's pauses.
    EXPECT_TRUE(WaitFor([&] { return !form->adapter.checkingPresence(); }));
    return form;
}

std::string FormTest::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage &message : messages)
        texts << message.text;
    return texts.join("; ").toStdString();
}

} // namespace ui_test
