// The window as a person meets it: every page reached with the pointer, its controls
// where they can be seen and hit, and the Link page following the link at once.
#include <QLabel>
#include <QSignalSpy>

#include "link_fixture.h"
#include "monitor_layout.h"
#include "person.h"
#include "ui/skin.h"
#include "ui/strip_animation.h"

namespace link_test {
namespace {

using monitor::SkinPictureOf;

TEST_F(LinkTest, EveryPageIsReachedWithThePointerAndLaidOutCleanly)
{
    auto form = startLinkedForm();
    monitor::FormControls &c = form->c;
    ASSERT_TRUE(WaitFor([&] { return ui_test::Reachable(c.Btn_MoreInfo); })) << ui_test::Reachable(c.Btn_MoreInfo);
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "Link summary";
    EXPECT_EQ(SkinPictureOf(c.Img_Title), 1006);
    EXPECT_EQ(c.Img_Title->pos(), QPoint(150, 161));
    EXPECT_TRUE(WaitFor([&] { return c.Status_Img_SignalStreng->width() > 0; }));
    EXPECT_TRUE(ui_test::Reachable(c.Status_Img_SignalStreng));

    ASSERT_TRUE(ui_test::Click(c.Btn_MoreInfo));
    EXPECT_TRUE(WaitFor([&] { return label(*form, "Status_Lbl_Connected") == "Harbor-G"; }));
    EXPECT_TRUE(WaitFor([&] { return label(*form, "IPAddr") == "192.168.10.103"; }));
    // Each value sits on the row of its caption in the detail picture.
    const std::pair<const char *, int> rows[] = {{"Status_Lbl_State", 221},
                                                 {"Status_Lbl_Connected", 235},
                                                 {"Status_Lbl_Channel", 279},
                                                 {"Status_Lbl_MAC", 307},
                                                 {"IPAddr", 221},
                                                 {"DHCPEnable", 277}};
    for (const auto &[name, top] : rows) {
        const QLabel *value = form->findChild<QLabel *>(name);
        EXPECT_EQ(value->geometry().top(), top) << name;
        EXPECT_EQ(value->height(), 14) << name;
    }
    EXPECT_TRUE(ui_test::Reachable(c.Btn_SavetoProfile));
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "Link detail";
    ASSERT_TRUE(ui_test::Click(c.Btn_Back));
    EXPECT_TRUE(ui_test::Reachable(c.Btn_MoreInfo));

    ASSERT_TRUE(ui_test::ClickAndSee(*form, c.Img_SiteSurvey));
    QTreeView *list = c.Connections_LstV_APs;
    ASSERT_TRUE(WaitFor([&] { return !form->adapter.surveyRunning() && list->model()->rowCount() > 5; }));
    EXPECT_TRUE(ui_test::Reachable(c.Connections_RefreshBtn));
    EXPECT_TRUE(ui_test::Reachable(c.Connections_ConnectBtn));
    EXPECT_EQ(SkinPictureOf(c.Img_Title), 0);
    EXPECT_EQ(SkinPictureOf(c.Img_GifTitle), 0);
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "Site Survey";
    // After a scroll and the follow-up that comes after it, rows still fill the list.
    QSignalSpy followUps(&form->timers, &monitor::StatusTimers::followUpDue);
    ASSERT_TRUE(ui_test::Wheel(list, 2));
    ASSERT_TRUE(WaitFor([&] { return followUps.count() > 0; }, 15000));
    EXPECT_TRUE(list->indexAt(QPoint(10, 5)).isValid());
    EXPECT_TRUE(ui_test::ClickRow(list, list->indexAt(QPoint(10, 5)).row()));

    ASSERT_TRUE(ui_test::ClickAndSee(*form, c.Img_Profiles));
    ASSERT_TRUE(WaitFor([&] { return !ui_test::ShownColumn(c.Profile_LstV_Profile1).isEmpty(); }));
    EXPECT_EQ(ui_test::ShownColumn(c.Profile_LstV_Profile1).first(), "Default");
    for (QWidget *button :
         std::initializer_list<QWidget *>{c.Profile_ConnectBtn, c.Profile_EditBtn, c.Profile_NewBtn,
                                          c.ProfileSet_ImportBtn, c.ProfileSet_ExportBtn, c.Profile_DelBtn})
        EXPECT_TRUE(ui_test::Reachable(button));
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "Profiles";

    ASSERT_TRUE(ui_test::ClickAndSee(*form, c.Img_Link));
    ASSERT_TRUE(driver->ctl({"remove"}));
    EXPECT_TRUE(WaitFor([&] { return !form->state.adapterOpen && SkinPictureOf(c.Img_View) == 1027; }));
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "no adapter";
    form->MainClose();
}

class OneNetworkTest : public LinkTest {
protected:
    // Replaces the options the fixture starts the driver with. The test below needs a scenario in
    // which no other network takes over the link once Harbor-G fades.
    drvtest::Options driverOptions() const override { return {kOneNetworkScenario}; }
};

TEST_F(OneNetworkTest, ALostLinkShowsNoAccessPointWithoutWaitingForTheAnimation)
{
    auto form = startLinkedForm();
    // The linked title must be up first, otherwise the change to 1007 could be the start state and
    // not the effect of the lost signal.
    ASSERT_TRUE(WaitFor([&] { return SkinPictureOf(form->c.Img_Title) == 1006; }));
    ASSERT_TRUE(driver->ctl({"network", "set", "Harbor-G", "rssi=-100"}));
    // Far sooner than the animation's minute: the tick that sees the lost link changes the page.
    EXPECT_TRUE(WaitFor([&] { return SkinPictureOf(form->c.Img_GifTitle) == 1007; }, 10000));
    // Picture 1006 in Img_Title and 1007 in Img_GifTitle exclude each other. This check has no
    // wait of its own, so the old title must already be gone when the new one is seen.
    EXPECT_EQ(SkinPictureOf(form->c.Img_Title), 0);
    EXPECT_EQ(form->state.gifState, 16);
    EXPECT_TRUE(WaitFor([&] { return !ui_test::Reachable(form->c.Btn_MoreInfo); }));
    EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "link lost";
    form->MainClose();
}

} // namespace
} // namespace link_test

namespace link_test {
namespace {

TEST_F(LinkTest, TheAnimationPlaysOnlyWhileItIsOnTheScreen)
{
    auto form = startLinkedForm();
    ASSERT_TRUE(WaitFor([&] { return form->c.Img_Gif->isVisible(); }));
    EXPECT_TRUE(form->gifAnimation->running());
    form->HideToTray();
    EXPECT_FALSE(form->gifAnimation->running()) << "nobody sees it";
    ASSERT_TRUE(openFromTray(*form));
    EXPECT_TRUE(WaitFor([&] { return form->gifAnimation->running(); }));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    EXPECT_FALSE(form->gifAnimation->running()) << "the detail view has no animation";
    form->MainClose();
}

// What the image shows is always one whole frame of its strip, and the frames move on.
TEST_F(LinkTest, TheAnimationShowsItsFramesOnScreen)
{
    auto form = startLinkedForm();
    QLabel *gif = form->c.Img_Gif;
    ASSERT_TRUE(WaitFor([&] { return gif->isVisible() && form->gifAnimation->running(); }));
    // QImage equality also compares the pixel format, so the strip and the grabbed label are both
    // converted to ARGB32 before they are compared.
    const QImage strip =
        monitor::SkinPixmap(form->gifAnimation->strip()).toImage().convertToFormat(QImage::Format_ARGB32);
    // Finds which frame is on screen by comparing the grabbed label with each slice of the strip.
    // The frames lie side by side, so frame i starts at x = i * width; with a width of 50, frame 2
    // starts at 100. The result is -1 when no slice matches exactly.
    const auto shownFrame = [&] {
        const QImage shown = gif->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int i = 0; i * shown.width() < strip.width(); ++i)
            if (strip.copy(i * shown.width(), 0, shown.width(), shown.height()) == shown)
                return i;
        return -1;
    };
    const int first = shownFrame();
    EXPECT_GE(first, 0);
    // The test for now >= 0 keeps a picture that matches no frame from passing as progress, since
    // -1 also differs from first.
    EXPECT_TRUE(WaitFor([&] {
        const int now = shownFrame();
        return now >= 0 && now != first;
    }));
    EXPECT_GE(shownFrame(), 0);
    form->MainClose();
}

TEST(StripAnimation, ChangedRectsHoldWhatDiffersFromTheFrameBefore)
{
    QImage plain(20, 10, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    // QImage shares its pixels until one copy is written to, so the two setPixel calls leave plain
    // white.
    QImage dotted = plain;
    dotted.setPixel(3, 4, qRgb(0, 0, 0));
    dotted.setPixel(7, 2, qRgb(0, 0, 0));
    // Equal neighbours give an empty QRect, and the result has one entry per frame.
    EXPECT_EQ(monitor::ChangedRects({plain, plain}), (std::vector<QRect>{QRect(), QRect()}));
    // The changed pixels (3,4) and (7,2) span x 3 to 7 and y 2 to 4, which makes the rectangle 5
    // wide and 3 high at (3,2). Frame 0 is compared with the last frame, also plain, so its entry
    // is empty.
    EXPECT_EQ(monitor::ChangedRects({plain, dotted, plain}),
              (std::vector<QRect>{QRect(), QRect(3, 2, 5, 3), QRect(3, 2, 5, 3)}));
    EXPECT_EQ(monitor::ChangedRects({dotted, plain}), (std::vector<QRect>{QRect(3, 2, 5, 3), QRect(3, 2, 5, 3)}))
        << "the first frame follows the last";
    // A frame of another size counts as changed over its whole area. Its pixels are never filled
    // in, so the answer must rest on the size alone.
    EXPECT_EQ(monitor::ChangedRects({plain, QImage(5, 5, QImage::Format_ARGB32)})[1], QRect(0, 0, 5, 5));
}

} // namespace
} // namespace link_test
