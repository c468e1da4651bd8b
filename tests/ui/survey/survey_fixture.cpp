#include "../common/ui_test_support.h"
#include "survey_fixture.h"

#include "person.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTreeWidget>

namespace survey_test {
namespace {

QApplication &App()
{
    return ui_test::TestApplication();
}

class SilentWaveDevice : public monitor::WaveDevice {
public:
    bool available() override { return true; }
    bool open(const QString &) override { return true; }
    void close(const QString &) override {}
    bool playDetached(const QString &) override { return true; }
};

} // namespace

void SurveyTest::SetUp()
{
    App();
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(runtimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qunsetenv("WLAN_WZCSVC");
    monitor::SetMessageBoxFunction([this](const QString &text, const QString &caption, monitor::MessageIcon icon) {
        messages.push_back({text, caption, icon});
    });
    const QString bin = QString::fromStdString(drvtest::programDir());
    for (const char *library : {"libtaminab.so", "libkelvanic.so", "libvorwep.so"}) {
        if (QFile::exists(bin + "/" + library)) {
            ASSERT_TRUE(QFile::link(bin + "/" + library, programDir.filePath(library)));
        }
    }
    ASSERT_TRUE(QFile::copy(SURVEY_TEST_INI, programDir.filePath("WLAN.INI")));
    QDir(programDir.path()).mkdir("Sound");
    for (const char *sound : {"start.wav", "change.wav", "click.wav", "exit.wav"}) {
        QFile file(programDir.filePath(QString("Sound/") + sound));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

void SurveyTest::TearDown()
{
    if (form && !form->terminating())
        form->MainClose();
    form.reset();
    driver.reset();
    monitor::SetMessageBoxFunction({});
}

void SurveyTest::start(const std::string &scenario)
{
    driver = std::make_unique<drvtest::PrivateDriver>(drvtest::Options{scenario, 100, "xp"});
    ASSERT_TRUE(driver->running());
    ASSERT_TRUE(drvtest::waitUntil([&] { return driver->ctl({"status"}); }));
    const QString program = programDir.filePath("qrx72db");
    form = std::make_unique<monitor::TMainFrm>(
        monitor::FormOptions{QStringList{program}, program, false, std::make_shared<SilentWaveDevice>()});
    ASSERT_FALSE(form->terminating());
    form->FormCreate();
    ASSERT_TRUE(WaitFor([&] { return form->state.adapterOpen.load(); })) << "adapter never opened";
}

void SurveyTest::openSurvey()
{
    ASSERT_TRUE(ui_test::Click(form->c.Img_SiteSurvey));
    ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning() && form->survey->RowCount() > 0; }));
}

bool SurveyTest::WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    return ui_test::WaitFor(done, timeoutMs);
}

int SurveyTest::rowOf(const std::string &name) const
{
    for (int i = 0; i < form->survey->RowCount(); ++i)
        if (form->survey->RowAt(i).caption == name)
            return i;
    return -1;
}

std::vector<std::string> SurveyTest::captions() const
{
    std::vector<std::string> names;
    for (int i = 0; i < form->survey->RowCount(); ++i)
        names.push_back(form->survey->RowAt(i).caption);
    return names;
}

void SurveyTest::doubleClickRow(const std::string &name)
{
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name;
    QTreeWidget *list = form->c.Connections_LstV_APs;
    // Rows below the list's end are scrolled to with the wheel first.
    for (int turns = 0; turns < 20 && !ui_test::ClickRow(list, row); ++turns)
        ASSERT_TRUE(ui_test::Wheel(list, 1));
    ASSERT_TRUE(ui_test::DoubleClickRow(list, row));
}

std::string SurveyTest::driverStatus()
{
    std::string line;
    driver->ctl({"status"}, &line);
    return line;
}

bool SurveyTest::driverJoined(const std::string &name)
{
    return driverStatus().find("connected to \"" + name + "\"") != std::string::npos;
}

} // namespace survey_test
