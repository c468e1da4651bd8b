// The Site Survey page against wlandrv's built-in scenario.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "person.h"
#include "base/pump_delay.h"
#include "emulated_windows.h"
#include "rules/survey_marks.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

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

const QString kHarborTooltip = "  Connect to:Harbor-G  \n  00-0C-41-A0-00-01  \n  Infrastructure  \n"
                               "  Channel: 6  \n  Speed: 54.0 Mbps";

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
        EXPECT_FALSE(form->c.Connections_LstV_APs->topLevelItem(i)->icon(0).isNull());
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
    EXPECT_EQ(form->c.Connections_LstV_APs->topLevelItem(row)->text(0),
              QString(QChar(0x2068)) + "[U+202E]G-robraH" + QChar(0x2069));
    doubleClickRow(spoof);
    EXPECT_TRUE(WaitFor([&] { return driverJoined(spoof); })) << "the row still names its network: " << driverStatus();
}

TEST_F(SurveyTest, SelectedRowFillsTheDetailLabelsAndRowsCarryTooltips)
{
    start();
    openSurvey();
    const int row = rowOf("Lab-WEP64");
    ASSERT_GE(row, 0);
    form->c.Connections_LstV_APs->setCurrentItem(form->c.Connections_LstV_APs->topLevelItem(row));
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
    EXPECT_EQ(form->c.Connections_LstV_APs->topLevelItem(row)->toolTip(0), form->survey->TipAt(row));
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
    QTreeWidget *list = form->c.Connections_LstV_APs;
    EXPECT_GE(list->viewport()->height() / list->visualItemRect(list->topLevelItem(0)).height(), 6)
        << "six rows in view";
    const int shortRow = rowOf("Atrium-A128");
    ASSERT_GE(shortRow, 0);
    const int nameRoom = list->columnWidth(0) - list->iconSize().width() - 8; // the picture and the margins
    EXPECT_LE(list->fontMetrics().horizontalAdvance("Atrium-A128"), nameRoom) << "an ordinary name shows whole";
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);

    const int longRow = rowOf(longName);
    ASSERT_GE(longRow, 0);
    EXPECT_TRUE(list->topLevelItem(longRow)->toolTip(0).contains(QString::fromStdString("SSID:" + longName)));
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
    EXPECT_TRUE(WaitFor([&] { return form->survey->PictureAt(rowOf("Harbor-G")) == 2; }))
        << "picture " << form->survey->PictureAt(rowOf("Harbor-G"));
    for (int i = 0; i < form->survey->RowCount(); ++i) {
        if (i != rowOf("Harbor-G")) {
            EXPECT_EQ(monitor::MarkOf(form->survey->PictureAt(i)), monitor::MarkState::Plain) << i;
        }
    }
}

TEST_F(SurveyTest, JoinedNetworkWithoutARowIsAppendedOnce)
{
    start();
    openSurvey();
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << driverStatus();
    QTreeWidget *list = form->c.Connections_LstV_APs;
    delete list->takeTopLevelItem(rowOf("Harbor-G"));
    const int rowsBefore = form->survey->RowCount();

    form->survey->EnsureLinkInSurvey();
    ASSERT_EQ(form->survey->RowCount(), rowsBefore + 1);
    const int last = rowsBefore;
    const monitor::SurveyRow row = form->survey->RowAt(last);
    EXPECT_EQ(row.caption, "Harbor-G");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_BSSID], "00-0C-41-A0-00-01");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_INFRA], "1");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_PRIVACY], "0");
    EXPECT_EQ(row.subItems[monitor::SURVEY_COL_CHANNEL], "6");
    EXPECT_TRUE(form->survey->TipAt(last).contains("SSID:Harbor-G")) << form->survey->TipAt(last).toStdString();

    form->survey->EnsureLinkInSurvey();
    EXPECT_EQ(form->survey->RowCount(), rowsBefore + 1);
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
             EXPECT_TRUE(ui_test::Click(form->c.Img_Profiles));
             EXPECT_TRUE(ui_test::Click(form->c.ProfileSet_ImportBtn)); // back once the dialog is closed
         });
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn)); // back once the survey is done
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(form->adapter.surveyRunning());
    EXPECT_TRUE(form->state.adapterOpen);
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(form->survey->RowCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == kHarborTooltip; })) << form->tray.tooltip().toStdString();
}

} // namespace
} // namespace survey_test
