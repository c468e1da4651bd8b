// Why a join failed, where the person looks: a refused key on the Link page's title line
// (over "No access point in range"), in the tray tooltip, and as a notification while
// the window is away.
#include <QLabel>
#include <QStringList>

#include "connect_fixture.h"
#include "link/link_notifier.h"
#include "person.h"
#include "recording_tray.h"
#include "rules/link_texts.h"

namespace survey_test {
namespace {

using ui_test::RecordingTray;

const QString kRefused = "The network refused the key";

class JoinReasonTest : public ConnectTest {
protected:
    QLabel *reasonLine() const { return form->findChild<QLabel *>("Link_Lbl_JoinReason"); }
    bool reasonShown() const
    {
        QLabel *line = reasonLine();
        return line && line->isVisible() && line->text().contains(kRefused) && ui_test::Reachable(line);
    }
};

TEST_F(JoinReasonTest, ARefusedKeyIsSaidOnTheLinkPageAndInTheTooltip)
{
    joinWithKey("Lab-WEP64", "0102030405");
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(WaitFor([&] { return reasonShown(); })) << (reasonLine() ? reasonLine()->text().toStdString() : "");
    EXPECT_TRUE(form->tray.tooltip().contains(kRefused)) << form->tray.tooltip().toStdString();
    EXPECT_FALSE(form->tray.tooltip().contains("Scanning")) << form->tray.tooltip().toStdString();

    // The right key: the link comes and the reason goes.
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    joinWithKey("Lab-WEP64", "1A2B3C4D5E");
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(WaitFor([&] { return !reasonLine()->isVisible(); }));
    EXPECT_FALSE(form->tray.tooltip().contains(kRefused));
}

TEST_F(JoinReasonTest, AKeyRefusedWhileTheWindowIsAwayIsNotified)
{
    RecordingTray tray;
    form->notifier->showThrough(tray);
    joinWithKey("Lab-WEP64", "1A2B3C4D5E");
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    ASSERT_TRUE(WaitFor([&] { return form->timers.followUp().isActive(); })) << "the start settles";
    // The person picks a row, then sends the window away with Escape.
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    ASSERT_TRUE(ui_test::ClickRow(form->c.Connections_LstV_APs, 0));
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    ASSERT_TRUE(WaitFor([&] { return !form->isVisible() || form->isMinimized(); }));

    // The access point changes its key: the card's no longer fits.
    ASSERT_TRUE(driver->ctl({"network", "set", "Lab-WEP64", "wep=0A0B0C0D0E"}));
    EXPECT_TRUE(WaitFor([&] { return tray.shown.contains("Wireless network not joined | " + kRefused + "."); }))
        << tray.shown.join("; ").toStdString();
    EXPECT_TRUE(form->tray.tooltip().contains(kRefused)) << form->tray.tooltip().toStdString();
}

} // namespace
} // namespace survey_test
