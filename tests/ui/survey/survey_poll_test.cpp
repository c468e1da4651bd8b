// The status poll beside the Site Survey page: the connection check that looks again
// every second while no link is ready, and a survey left at once, never keep the tray
// icon, its tooltip, the notifications and the Link page from following the card.
#include <QLabel>

#include "connect_fixture.h"
#include "link/link_notifier.h"
#include "person.h"
#include "recording_tray.h"

namespace survey_test {
namespace {

using ui_test::RecordingTray;

const QString kRefused = "The network refused the key";

class SurveyPollTest : public ConnectTest {
protected:
    // Joined to Lab-WEP64 from the list, the network goes away and the person surveys
    // again: no link, and the connection check looks again every second.
    void loseTheLinkAndSurvey()
    {
        joinWithKey("Lab-WEP64", "1A2B3C4D5E");
        ASSERT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
        ASSERT_TRUE(ringOn("Lab-WEP64"));
        ASSERT_TRUE(driver->ctl({"network", "remove", "Lab-WEP64"}));
        ASSERT_TRUE(WaitFor([&] { return !form->tray.tooltip().contains("Lab-WEP64"); }))
            << form->tray.tooltip().toStdString();
        ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
        ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning() && rowOf("Harbor-G") >= 0; }));
        ASSERT_LT(rowOf("Lab-WEP64"), 0);
    }

    // The network is back, with a key the card's does not fit.
    void bringTheNetworkBackWithAnotherKey()
    {
        ASSERT_TRUE(driver->ctl({"network", "add", "Lab-WEP64", "bssid=00:0C:41:A0:00:02", "channel=11", "rssi=-61",
                                 "wep=0A0B0C0D0E", "subnet=192.168.20.0/24"}));
    }

    bool linkPageNames(const QString &name) const
    {
        QLabel *line = form->c.Status_Lbl_Summary;
        return line->isVisible() && line->text().contains(name) && ui_test::Reachable(line);
    }
};

TEST_F(SurveyPollTest, TheTooltipFollowsTheCardOnTheSurveyPageWithoutALink)
{
    loseTheLinkAndSurvey();
    bringTheNetworkBackWithAnotherKey();
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip().contains(kRefused); })) << form->tray.tooltip().toStdString();
    EXPECT_EQ(form->state.currentPage, monitor::kSurveyPage);
}

TEST_F(SurveyPollTest, ARefusedKeyIsNotifiedWhileTheWindowIsAwayFromTheSurveyPage)
{
    RecordingTray tray;
    form->notifier->showThrough(tray);
    loseTheLinkAndSurvey();
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    ASSERT_TRUE(WaitFor([&] { return !form->isVisible() || form->isMinimized(); }));
    bringTheNetworkBackWithAnotherKey();
    EXPECT_TRUE(WaitFor([&] { return tray.shown.contains("Wireless network not joined | " + kRefused + "."); }))
        << tray.shown.join("; ").toStdString();
}

TEST_F(SurveyPollTest, TheLinkPageFollowsTheCardWhenASurveyIsLeftAtOnce)
{
    ASSERT_TRUE(ringOn("Harbor-G"));
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    ASSERT_TRUE(WaitFor([&] { return linkPageNames("Harbor-G"); })) << form->c.Status_Lbl_Summary->text().toStdString();

    ASSERT_TRUE(driver->ctl({"network", "remove", "Harbor-G"}));
    EXPECT_TRUE(WaitFor([&] { return !linkPageNames("Harbor-G") && !form->tray.tooltip().contains("Harbor-G"); }))
        << form->c.Status_Lbl_Summary->text().toStdString() << " / " << form->tray.tooltip().toStdString();
}

} // namespace
} // namespace survey_test
