#include "survey_fixture.h"

#include "person.h"
#include "ui_test_support.h"

#include <QFile>
#include <QTreeView>

namespace survey_test {
namespace {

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
    FormTest::SetUp();
    const QString bin = QString::fromStdString(drvtest::programDir());
    for (const char *library : {"libtaminab.so", "libkelvanic.so", "libvorwep.so"}) {
        if (QFile::exists(bin + "/" + library)) {
            ASSERT_TRUE(QFile::link(bin + "/" + library, programDir.filePath(library)));
        }
    }
    ASSERT_TRUE(QFile::copy(SURVEY_TEST_INI, programDir.filePath("WLAN.INI")));
    ASSERT_TRUE(QFile::setPermissions(programDir.filePath("WLAN.INI"), QFile::ReadOwner | QFile::WriteOwner));
    pointProbeAt(probeServer.url());
    win32::SetTickSource(ui_test::ScaledTickCount);
    pump = std::make_unique<monitor::LibraryMessagePump>();
}

void SurveyTest::TearDown()
{
    // The form is null when a test never started it, and one that is already terminating isn't
    // closed twice. It is destroyed before the pump that its survey waits run on.
    if (form && !form->terminating())
        form->MainClose();
    form.reset();
    pump.reset();
    win32::SetTickSource(nullptr);
    FormTest::TearDown();
}

void SurveyTest::start(const std::string &scenario)
{
    // A failed driver start returns here, before a form is created.
    ASSERT_NO_FATAL_FAILURE(startDriver(drvtest::Options{scenario, 100, "xp"}));
    startForm();
}

void SurveyTest::startForm()
{
    form = createForm({}, std::make_shared<SilentWaveDevice>());
    ASSERT_FALSE(form->terminating());
    ASSERT_TRUE(WaitFor([&] { return form->state.adapterOpen.load(); })) << "adapter never opened";
}

void SurveyTest::openSurvey()
{
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning() && form->survey->RowCount() > 0; }));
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

QVariant SurveyTest::shown(int row, int column, int role) const
{
    const QAbstractItemModel *model = form->c.Connections_LstV_APs->model();
    return model->data(model->index(row, column), role);
}

std::vector<std::string> SurveyTest::selectedNames() const
{
    std::vector<std::string> names;
    for (const QModelIndex &index : form->c.Connections_LstV_APs->selectionModel()->selectedRows())
        names.push_back(index.data().toString().toStdString());
    return names;
}

int SurveyTest::topRow() const { return form->c.Connections_LstV_APs->indexAt(QPoint(0, 0)).row(); }

void SurveyTest::doubleClickRow(const std::string &name)
{
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name;
    QTreeView *list = form->c.Connections_LstV_APs;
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
    // The closing quote keeps longer names apart: "Annex-A" doesn't match a status that names
    // "Annex-A2".
    return driverStatus().find("connected to \"" + name + "\"") != std::string::npos;
}

} // namespace survey_test
