// The Site Survey page against wlandrv's built-in scenario.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <functional>

#include "person.h"
#include "profiles/wizard_dialogs.h"
#include "base/pump_delay.h"
#include "emulated_windows.h"
#include "rules/survey_marks.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

// One expected row, with the columns held as the texts the page shows. Infrastructure and privacy
// are "1" or "0". In the table below, picture 0 goes with open infrastructure networks, 3 with
// those that have privacy on, and 6 with the ad hoc one.
struct ExpectedRow {
    const char *name;
    const char *band;
    const char *signal;
    const char *bssid;
    const char *infrastructure;
    const char *privacy;
    const char *channel;
    int picture; // plain picture
};

// Signal order (rssi + 120): the hidden "Quiet-Net" (-52) has no row.
const ExpectedRow kScenarioRows[] = {
    {"Harbor-G", "G", "Excellent", "00-0C-41-A0-00-01", "1", "0", "6", 0},
    {"Atrium-A128", "A", "Excellent", "00-0C-41-A0-00-03", "1", "1", "44", 3},
    {"Home-WPA2", "G", "Excellent", "00-0C-41-A0-00-09", "1", "1", "6", 12},
    {"Velocity-T", "A", "Excellent", "00-0C-41-A0-00-05", "1", "0", "50", 0},
    {"Lab-WEP64", "G", "Good", "00-0C-41-A0-00-02", "1", "1", "11", 3},
    {"Studio-WPA3", "A", "Good", "00-0C-41-A0-00-0A", "1", "1", "36", 12},
    {"Annex-A", "A", "Good", "00-0C-41-A0-00-04", "1", "0", "149", 0},
    {"Peer-Cell", "B", "Good", "02-0C-41-B0-00-06", "0", "0", "1", 6},
    {"Faraway", "B", "Fair", "00-0C-41-A0-00-08", "1", "0", "3", 0},
};

// Compared as a whole, so spaces and line breaks count too.
const QString kHarborTooltip = "  Connect to:Harbor-G  \n  00-0C-41-A0-00-01  \n  Infrastructure  \n"
                               "  Channel: 6  \n  Speed: 54.0 Mbps";

// The name has to belong to a label in the form, because the result of findChild is used at once.
QString LabelText(monitor::TMainFrm &form, const char *name) { return form.findChild<QLabel *>(name)->text(); }

TEST_F(SurveyTest, OpeningTheTabListsTheNetworksInSignalOrder)
{
    start();
    openSurvey();
    monitor::SurveyPage &page = *form->survey;
    ASSERT_EQ(page.RowCount(), int(std::size(kScenarioRows)));
    EXPECT_EQ(rowOf("Quiet-Net"), -1);
    for (int i = 0; i < page.RowCount(); ++i) {
        const ExpectedRow &want = kScenarioRows[i];
        const monitor::SurveyRow row = page.RowAt(i);
        SCOPED_TRACE(want.name);
        EXPECT_EQ(row.caption, want.name);
        EXPECT_EQ(row.subItems[monitor::SURVEY_COL_BAND], want.band);
        EXPECT_EQ(row.subItems[monitor::SURVEY_COL_SIGNAL], want.signal);
        EXPECT_EQ(row.subItems[monitor::SURVEY_COL_BSSID], want.bssid);
        EXPECT_EQ(row.subItems[monitor::SURVEY_COL_INFRA], want.infrastructure);
        EXPECT_EQ(row.subItems[monitor::SURVEY_COL_PRIVACY], want.privacy);
        EXPECT_EQ(row.subItems[monitor::SURVEY_COL_CHANNEL], want.channel);
        EXPECT_EQ(monitor::PlainPicture(row.picture), want.picture);
        EXPECT_FALSE(shown(i, 0, Qt::DecorationRole).value<QIcon>().isNull());
    }
    EXPECT_FALSE(form->c.Pal_Search->isVisible());
    EXPECT_TRUE(form->c.Connections_RefreshBtn->isEnabled());
    EXPECT_TRUE(form->c.Connections_ConnectBtn->isEnabled());
}

// A name from the air whose direction controls would draw it as another network's name
// shows the controls as marks.
TEST_F(SurveyTest, DirectionControlsInANameAreShownAsMarks)
{
    const std::string spoof = "\xE2\x80\xAEG-robraH"; // U+202E, then "Harbor-G" backwards
    start("card variant=4 mac=00:0C:41:5A:10:01\ntcpip dhcp\nnetwork \"" + spoof + "\" channel=6 rssi=-40\n");
    openSurvey();
    const int row = rowOf(spoof);
    ASSERT_GE(row, 0) << testing::PrintToString(captions());
    EXPECT_EQ(shown(row, 0).toString(), QString(QChar(0x2068)) + "[U+202E]G-robraH" + QChar(0x2069));
    doubleClickRow(spoof);
    EXPECT_TRUE(WaitFor([&] { return driverJoined(spoof); })) << "the row still names its network: " << driverStatus();
}

TEST_F(SurveyTest, SelectedRowFillsTheDetailLabelsAndRowsCarryTooltips)
{
    start();
    openSurvey();
    const int row = rowOf("Lab-WEP64");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ui_test::ClickRow(form->c.Connections_LstV_APs, row));
    EXPECT_EQ(LabelText(*form, "Survey_Lbl_NetworkType"), "Infrastructure");
    EXPECT_EQ(LabelText(*form, "Survey_Lbl_Channel"), "11");
    EXPECT_EQ(LabelText(*form, "Survey_Lbl_WEP"), "WEP Enabled");
    EXPECT_EQ(LabelText(*form, "Survey_Lbl_MAC"), "00-0C-41-A0-00-02");
    // The time without the quotes of the detail text.
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d (AM|PM)$").match(LabelText(*form, "Survey_Lbl_STime")).hasMatch())
        << LabelText(*form, "Survey_Lbl_STime").toStdString();
    EXPECT_EQ(form->survey->TipAt(row), "\n    SSID:Lab-WEP64    \n    Infrastructure    \n    Wep Enabled    \n"
                                        "    BSSID:00-0C-41-A0-00-02    \n");
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(shown(row, column, Qt::ToolTipRole).toString(), form->survey->TipAt(row)) << column;
    }
    const int adHoc = rowOf("Peer-Cell");
    ASSERT_GE(adHoc, 0);
    EXPECT_TRUE(form->survey->TipAt(adHoc).contains("    AdHoc    \n    Wep Disabled"));
}

TEST_F(SurveyTest, NamesShowWholeWhereTheyFitAndElidedInTheMiddleWithTheWholeNameAtHand)
{
    const std::string longName = "Riverside-Library-Public-Access1"; // 32 bytes, the longest a name can be
    start("network \"Atrium-A128\" channel=44 rssi=-40\n"
          "network \"" +
          longName +
          "\" channel=6 rssi=-45\n"
          "network \"Harbor-G\" channel=1 rssi=-50\n"
          "network \"Annex-A\" channel=149 rssi=-52\n"
          "network \"Lab-WEP64\" channel=11 rssi=-54\n"
          "network \"Velocity-T\" channel=50 rssi=-56\n");
    openSurvey();
    QTreeView *list = form->c.Connections_LstV_APs;
    EXPECT_GE(list->viewport()->height() / list->visualRect(list->model()->index(0, 0)).height(), 6)
        << "six rows in view";
    const int shortRow = rowOf("Atrium-A128");
    ASSERT_GE(shortRow, 0);
    const int nameRoom = list->columnWidth(0) - list->iconSize().width() - 8; // the picture and the margins
    EXPECT_LE(list->fontMetrics().horizontalAdvance("Atrium-A128"), nameRoom) << "an ordinary name shows whole";
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);

    const int longRow = rowOf(longName);
    ASSERT_GE(longRow, 0);
    EXPECT_TRUE(shown(longRow, 0, Qt::ToolTipRole).toString().contains(QString::fromStdString("SSID:" + longName)));
    ASSERT_TRUE(ui_test::ClickRow(list, longRow));
    QLabel *name = form->findChild<QLabel *>("Survey_Lbl_Name");
    ASSERT_TRUE(ui_test::Reachable(name));
    EXPECT_EQ(name->toolTip().toStdString(), longName);
    const QString shown = name->text();
    EXPECT_TRUE(shown.startsWith("<b>Riverside")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\u2026"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Access1</b>")) << "its end kept too: " << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8(" \u00B7 Excellent"))) << "and the signal";

    ASSERT_TRUE(ui_test::ClickRow(list, shortRow));
    EXPECT_EQ(name->text(), QString::fromUtf8("<b>Atrium-A128</b> \u00B7 Excellent"));
    EXPECT_EQ(LabelText(*form, "Survey_Lbl_Channel"), "44");
}

TEST_F(SurveyTest, JoinedNetworkRowGetsTheConnectedRing)
{
    // The card joins the strongest open network by itself (an empty name takes any).
    start();
    openSurvey();
    const int row = rowOf("Harbor-G");
    ASSERT_GE(row, 0);
    // The ring may appear some time after the list does, so the picture is polled, and the row is
    // looked up afresh on each try. Picture 2 is the joined form of Harbor-G's plain picture 0.
    EXPECT_TRUE(WaitFor([&] { return form->survey->PictureAt(rowOf("Harbor-G")) == 2; }))
        << "picture " << form->survey->PictureAt(rowOf("Harbor-G"));
    // The ring belongs to one row; the others must keep their plain mark.
    for (int i = 0; i < form->survey->RowCount(); ++i) {
        if (i != rowOf("Harbor-G")) {
            EXPECT_EQ(monitor::MarkOf(form->survey->PictureAt(i)), monitor::MarkState::Plain) << i;
        }
    }
}

TEST_F(SurveyTest, JoinedNetworkWithoutARowIsAppendedOnce)
{
    // A network that hides its name has no row; joined by its name, the connection
    // check gives it one, at the end.
    start();
    openSurvey();
    const int rowsBefore = form->survey->RowCount();
    ASSERT_EQ(rowOf("Quiet-Net"), -1);
    monitor::SetTextInputFunction(
        [](const QString &, const QString &, int) { return std::optional<QString>("Quiet-Net"); });
    ASSERT_TRUE(ui_test::Click(form->c.Connections_HiddenBtn));
    monitor::SetTextInputFunction({});
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Quiet-Net"); })) << driverStatus();
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    ASSERT_TRUE(WaitFor([&] { return form->survey->RowCount() == rowsBefore + 1; }))
        << testing::PrintToString(captions());
    const int last = rowsBefore;
    const monitor::SurveyRow row = form->survey->RowAt(last);
    EXPECT_EQ(row.caption, "Quiet-Net");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_BSSID], "00-0C-41-A0-00-07");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_INFRA], "1");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_PRIVACY], "0");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_CHANNEL], "1");
    EXPECT_TRUE(form->survey->TipAt(last).contains("SSID:Quiet-Net")) << form->survey->TipAt(last).toStdString();
    EXPECT_TRUE(WaitFor([&] { return form->survey->PictureAt(last) == 2; })) << "and its ring";

    // The next checks find the row.
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    ASSERT_TRUE(WaitFor([&] { return form->timers.connectCheck().isActive(); }));
    ASSERT_TRUE(WaitFor([&] { return !form->timers.connectCheck().isActive(); }));
    EXPECT_EQ(form->survey->RowCount(), rowsBefore + 1);
    EXPECT_EQ(rowOf("Quiet-Net"), last);
}

// No tip stays up once the survey list is empty; while it has rows the poll leaves tips alone.
TEST_F(SurveyTest, AnEmptyListLeavesNoTipUp)
{
    start();
    openSurvey();
    const QString tip = form->survey->TipAt(0);
    const auto tipStaysThroughPolls = [&] {
        // A tip held longer than the polls below, where the pointer rests on the Link page.
        QToolTip::showText(QCursor::pos(), tip, form->c.Img_View, QRect(), 60000);
        if (!QToolTip::isVisible())
            return false;
        QSignalSpy polls(&form->timers, &monitor::StatusTimers::pollDue);
        WaitFor([&] { return !QToolTip::isVisible() || polls.count() >= 7; });
        return QToolTip::isVisible();
    };
    // The poll runs again once the survey is over.
    const auto pollRuns = [&] { return WaitFor([&] { return form->timers.poll().isActive(); }); };
    ASSERT_TRUE(pollRuns());
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(tipStaysThroughPolls()) << "the list has rows";

    // The networks go out of range; the next survey finds none.
    for (const char *name : {"Harbor-G", "Atrium-A128", "Home-WPA2", "Velocity-T", "Lab-WEP64", "Studio-WPA3",
                             "Annex-A", "Peer-Cell", "Faraway", "Quiet-Net"})
        ASSERT_TRUE(driver->ctl({"network", "remove", name})) << name;
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
    ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning() && form->survey->RowCount() == 0; }));
    ASSERT_TRUE(pollRuns());
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_FALSE(tipStaysThroughPolls()) << "the list is empty";
}

TEST_F(SurveyTest, RefreshWithoutAdapterStopsTheTimers)
{
    start();
    openSurvey();
    const int rows = form->survey->RowCount();
    form->linkState.adapterRemoved(); // gone between two polls: the button is still enabled
    form->timers.startPoll();
    form->timers.startFollowUp();
    form->timers.retryConnectCheck();
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
    EXPECT_FALSE(form->timers.poll().isActive());
    EXPECT_FALSE(form->timers.followUp().isActive());
    EXPECT_FALSE(form->timers.connectCheck().isActive());
    EXPECT_EQ(form->survey->RowCount(), rows); // no survey ran
}

// Runs `step` from the event loop once `ready` holds, looking again every few
// milliseconds: a person acting while the monitor waits inside a call.
void When(const std::function<bool()> &ready, const std::function<void()> &step)
{
    // Each look is a new single shot of 20 ms that carries copies of both functions. There is no
    // limit on the number of looks, and whatever the functions capture by reference must outlive
    // the last one.
    QTimer::singleShot(20, [ready, step] {
        if (ready())
            step();
        else
            When(ready, step);
    });
}

TEST_F(SurveyTest, ModalDialogDuringTheScanWaitNeitherDeadlocksNorDisablesTheCard)
{
    start();
    openSurvey();
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G") && form->tray.tooltip() == kHarborTooltip; }))
        << form->tray.tooltip().toStdString();
    drvtest::Subscriber events;
    ASSERT_TRUE(events.ok());
    bool dialogShown = false;
    // While the scan runs, the person opens the Profiles tab and the import dialog; with
    // the dialog up, the computer goes to standby and comes back.
    When([&] { return form->adapter.waitingForSurvey(); },
         [&] {
             When([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
                  [&] {
                      dialogShown = true;
                      const uint32_t opened = win32::GetTickCount();
                      EXPECT_TRUE(driver->ctl({"suspend"}));
                      EXPECT_TRUE(driver->ctl({"resume"}));
                      EXPECT_EQ(events.next(2), (std::vector<std::string>{"power 4", "power 7"}));
                      // Past the scan's own wait and a poll tick, the resume handled meanwhile.
                      EXPECT_TRUE(WaitFor([&] { return win32::GetTickCount() - opened > 2500; }));
                      EXPECT_TRUE(form->adapter.waitingForSurvey());
                      EXPECT_TRUE(form->state.adapterOpen);
                      EXPECT_TRUE(form->isVisible());
                      EXPECT_EQ(form->tray.tooltip().toStdString(), kHarborTooltip.toStdString());
                      EXPECT_TRUE(ui_test::Press(Qt::Key_Escape));
                  });
             EXPECT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
             EXPECT_TRUE(ui_test::Click(form->c.ProfileSet_ImportBtn)); // back once the dialog is closed
         });
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn)); // back once the scan is done
    EXPECT_TRUE(dialogShown);
    // The survey ends after the joined row's ring and its pause.
    EXPECT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning(); }));
    EXPECT_TRUE(form->state.adapterOpen);
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(form->survey->RowCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == kHarborTooltip; })) << form->tray.tooltip().toStdString();
}

} // namespace
} // namespace survey_test
