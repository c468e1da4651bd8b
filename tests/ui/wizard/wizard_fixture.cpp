#include "wizard_fixture.h"

#include "monitor_layout.h"
#include "person.h"

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QTreeView>

#include <cstring>

#include "profiles/wizard_dialogs.h"
#include "rules/wizard_rules.h"
#include "registry_store.h"

namespace wizard_test {
namespace {

const char *const kIni = "[DeviceID]\n"
                         "ID1=pci\\ven_1d5a&dev_0013\n"
                         "[DefaultSetting]\n"
                         "DefaultMode=1\nDefaultChannel=6\nNetBand=15\nFirst=0\nDefaultSSID=\n"
                         "[Probe]\n"
                         "URL1=\nURL2=\nURL3=\nURL4=\nURL5=\n";

} // namespace

void WizardTest::SetUp()
{
    FormTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startCard());
    ASSERT_NO_FATAL_FAILURE(linkBuildLibraries());
    writeIni(kIni);
    monitor::SetQuestionFunction([this](const QString &text, const QString &) {
        questions.push_back(text);
        return answerYes;
    });
    monitor::SetTextInputFunction([this](const QString &, const QString &, int) { return typedName; });
    monitor::SetFileNameFunction([this](monitor::FileDialogKind, const QString &proposal, const QString &filter) {
        fileProposals.push_back(proposal + " | " + filter);
        return chosenFile;
    });
}

void WizardTest::startCard()
{
    drvtest::Options options;
    options.joinDelayMs = 50;
    startDriver(options);
}

void WizardTest::TearDown()
{
    // The form goes first, while the dialog functions are still in place. They hold a pointer to
    // this fixture and are set outside it, so they must be emptied before it is gone.
    form.reset();
    monitor::SetQuestionFunction({});
    monitor::SetTextInputFunction({});
    monitor::SetFileNameFunction({});
    FormTest::TearDown();
}

void WizardTest::startForm()
{
    form = createForm();
    ASSERT_FALSE(form->terminating());
    ASSERT_TRUE(WaitFor([this] { return form->state.adapterOpen.load(); })) << driver->log();
    form->show();
    form->activateWindow();
    // Keys go to the active window, so a test that types must not begin before the form is active.
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == form.get(); }));
}

void WizardTest::click(QWidget *control)
{
    ASSERT_TRUE(ui_test::ClickAndSee(*form, control)) << "on page " << page();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "page " << page();
}

void WizardTest::openProfiles()
{
    if (page() != monitor::kProfilesPage)
        click(form->c.Img_Profiles);
}

void WizardTest::newProfile()
{
    openProfiles();
    click(form->c.Profile_NewBtn);
}

void WizardTest::makeProfile(const QString &name, const QString &ssid)
{
    newProfile();
    fillNamePage(name, BothBands);
    next();
    next();
    fillModePage(ssid, false);
    next();
    next();
    click(form->c.Img_Yes);
    ASSERT_EQ(page(), monitor::kPageActivate);
    click(form->c.Img_ActnewLater);
}

void WizardTest::choose(QComboBox *list, int index) { ASSERT_TRUE(ui_test::Choose(list, index)); }

void WizardTest::saveToProfile()
{
    // The Link page offers its buttons once the poll has read the link.
    ASSERT_TRUE(
        WaitFor([this] { return form->c.Btn_MoreInfo->isVisible() || form->c.Btn_SavetoProfile->isVisible(); }));
    if (form->state.summaryView)
        click(form->c.Btn_MoreInfo);
    click(form->c.Btn_SavetoProfile);
}

void WizardTest::fillNamePage(const QString &name, Band band)
{
    ASSERT_EQ(page(), 3);
    ASSERT_TRUE(ui_test::Retype(wizard().ProfileSet_ProfileName, name));
    // Indexed by the Band value, so the pictures must stand in the order of its enumerators: both
    // bands, 5 GHz, 2.4 GHz.
    monitor::ImageButton *pictures[] = {wizard().Img_NetworkType_AB, wizard().Img_NetworkType_A,
                                        wizard().Img_NetworkType_B};
    click(pictures[band]);
}

void WizardTest::fillModePage(const QString &ssid, bool adHoc)
{
    ASSERT_EQ(page(), 4);
    ASSERT_TRUE(ui_test::Retype(wizard().ProfileSet_SSID, ssid));
    click(adHoc ? wizard().Img_AdhocMode : wizard().Img_InfrastructureMode);
}

void WizardTest::fillStaticAddress(const std::array<QString, 5> &addresses)
{
    ASSERT_EQ(page(), 6);
    click(wizard().tcpip.Img_StaticIP);
    for (size_t p = 0; p < addresses.size(); ++p) {
        // An empty address splits into no octets, so its fields are left as they are.
        const QStringList octets = addresses[p].split('.', Qt::SkipEmptyParts);
        for (int f = 0; f < octets.size() && f < 4; ++f)
            ASSERT_TRUE(ui_test::Retype(form->c.ipPanels[p].fields[f], octets[f]));
    }
}

// Asks the wlanreg program, so the answer does not depend on the form's own reading. An empty
// value queries the whole key. Error output is appended to the result, so a failed query shows in
// the text a test compares.
std::string WizardTest::queryStoredProfile(const std::string &name, const std::string &value)
{
    const std::string key = "HKLM\\" + std::string(form->adapter.device.cRegistryPath) + "\\Profiles\\" + name;
    QStringList arguments{"query", QString::fromStdString(key)};
    if (!value.empty())
        arguments << QString::fromStdString(value);
    QProcess wlanreg;
    wlanreg.start(QString::fromStdString(drvtest::programDir() + "/wlanreg"), arguments);
    // False after 30 seconds, and also when the program could not be started.
    if (!wlanreg.waitForFinished(30000))
        return "<wlanreg did not finish>";
    return wlanreg.readAllStandardOutput().toStdString() + wlanreg.readAllStandardError().toStdString();
}

std::string WizardTest::storedProfileList() { return form->adapter.readProfileList(); }

WLAN_Profile_Ex WizardTest::readStoredProfile(const std::string &name)
{
    WLAN_Profile_Ex profile{};
    // The name selects the record to read. The record starts zeroed and its last name byte is not
    // written, so the name stays terminated even when it is cut.
    std::strncpy(profile.Profile.cProfileName, name.c_str(), sizeof profile.Profile.cProfileName - 1);
    EXPECT_TRUE(form->adapter.readProfile(profile));
    return profile;
}

QString WizardTest::selectedProfileRow() const
{
    const QModelIndexList rows = form->c.Profile_LstV_Profile1->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().data().toString() : QString("<%1 rows selected>").arg(rows.size());
}

QString WizardTest::label(const char *name) const
{
    auto *found = form->findChild<QLabel *>(name);
    return found ? found->text() : QString("<no label %1>").arg(name);
}

} // namespace wizard_test

namespace wizard_test {

void WizardTest::storeProfile(const WLAN_Profile_Ex &profile)
{
    form->state.workProfile = profile;
    wizard().addToList = false;
    wizard().replaceWithoutAsking = profile.Profile.cProfileName; // a set-up store, asked about by no one
    ASSERT_TRUE(wizard().Profile_Modified());
}

} // namespace wizard_test
