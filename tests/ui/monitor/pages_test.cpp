// The three tabs, page pictures, page builders, Escape and dragging.
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "monitor_fixture.h"
#include "monitor_layout.h"
#include "person.h"
#include "profiles/wizard.h"
#include "ui/skin.h"

namespace {

using monitor::SkinPictureOf;
using monitor_test::MonitorTest;

class Pages : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        installAdapterLibrary();
        form = startForm();
        ASSERT_FALSE(form->terminating());
        form->ShowFromTray();
    }
    // The tabs' page builders record their calls instead of building their pages.
    void recordBuilds()
    {
        for (int page : {0, 1, 2})
            form->pages.setPageBuilder(page, [this, page](bool show) { builds.push_back({page, show}); });
    }
    // The page the person is on shows its picture.
    void expectPicture(int page, int id)
    {
        EXPECT_EQ(form->state.currentPage, page);
        EXPECT_EQ(statusPicture(), id) << page;
        EXPECT_EQ(form->state.statusImageId, id) << page;
        EXPECT_EQ(monitor::Pages::PagePictureId(page), id);
    }
    void click(QWidget *control)
    {
        ASSERT_TRUE(ui_test::ClickAndSee(*form, control)) << "on page " << form->state.currentPage;
        EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << "page " << form->state.currentPage;
    }

    // In the order Link, Site Survey, Profiles, which the expected lists in the tests follow.
    std::vector<int> tabPictures() const
    {
        return {SkinPictureOf(form->c.Img_Link), SkinPictureOf(form->c.Img_SiteSurvey),
                SkinPictureOf(form->c.Img_Profiles)};
    }
    int statusPicture() const { return SkinPictureOf(form->c.Img_Status); }

    std::unique_ptr<monitor::TMainFrm> form;
    std::vector<std::pair<int, bool>> builds;
};

TEST_F(Pages, TabsSwitchPagesAndPictures)
{
    recordBuilds();
    struct Step {
        monitor::ImageButton *monitor::FormControls::*tab;
        int page;
        int picture;
        std::vector<int> tabs;
    };
    const Step steps[] = {
        {&monitor::FormControls::Img_SiteSurvey, 1, 1003, {1082, 1083, 1086}},
        {&monitor::FormControls::Img_Profiles, 2, 1004, {1082, 1084, 1085}},
        {&monitor::FormControls::Img_Link, 0, 1002, {1081, 1084, 1086}},
    };
    for (const Step &step : steps) {
        // The Site Survey tab starts the connection check: it runs, or has fired already
        // (off the Site Survey page a firing stops it, so it is looked at here).
        QSignalSpy checkFired(static_cast<const QTimer *>(&form->timers.connectCheck()), &QTimer::timeout);
        ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.*(step.tab)));
        if (step.page == 1) {
            EXPECT_TRUE(form->timers.connectCheck().isActive() || checkFired.count() > 0);
        }
        EXPECT_TRUE(ui_test::MonitorLayoutIsClean(form.get())) << step.page;
        EXPECT_EQ(form->state.currentPage, step.page);
        EXPECT_EQ(form->pages.selectedTab, step.page);
        EXPECT_EQ(form->pages.lastPage, step.page);
        EXPECT_EQ(statusPicture(), step.picture) << step.page;
        EXPECT_FALSE(form->c.Img_Status->pixmap().isNull()) << "skin picture " << step.picture << " not loaded";
        EXPECT_EQ(tabPictures(), step.tabs) << step.page;
        EXPECT_EQ(SkinPictureOf(form->c.Img_Logo), 1024);
        EXPECT_EQ(SkinPictureOf(form->c.Img_View), 1029); // adapter present
    }
    EXPECT_EQ(form->state.statusImageId, 1007); // no link on the Link page
    // Each switch hid the page shown before and showed its own.
    const std::vector<std::pair<int, bool>> expected = {{0, false}, {1, true},  {1, false},
                                                        {2, true},  {2, false}, {0, false}};
    EXPECT_EQ(builds, expected);
}

TEST_F(Pages, ClickingTheSelectedTabOnlyPlaysTheClick)
{
    recordBuilds();
    ASSERT_EQ(form->pages.selectedTab, 0);
    const int picture = statusPicture();
    wave->events.clear();
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(builds.empty());
    EXPECT_EQ(statusPicture(), picture);
    EXPECT_EQ(form->state.currentPage, 0);
    // Besides the pointer's change sound on arrival, only the click sounds.
    EXPECT_NE(std::find(wave->events.begin(), wave->events.end(), "open:click.wav"), wave->events.end());
    for (const std::string &event : wave->events)
        EXPECT_TRUE(event.find("click.wav") != std::string::npos || event.find("change.wav") != std::string::npos)
            << event;

    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    builds.clear();
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    EXPECT_TRUE(builds.empty());
    EXPECT_EQ(form->state.currentPage, 1);
}

// A tab clicked while another tab pauses before its page switches waits its turn: the
// pages come in the order clicked and the last one clicked is the one shown.
TEST_F(Pages, ATabClickedDuringAnotherTabsPauseComesAfterIt)
{
    recordBuilds();
    ASSERT_EQ(form->pages.selectedTab, 0);
    ASSERT_TRUE(ui_test::Click(form->c.Img_Profiles));
    ASSERT_TRUE(form->pages.tabSwitching()) << "the Profiles tab pauses first";
    EXPECT_TRUE(builds.empty());
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    const std::vector<std::pair<int, bool>> expected = {{0, false}, {2, true}, {2, false}, {0, false}};
    EXPECT_EQ(builds, expected);
    EXPECT_EQ(form->state.currentPage, 0);
    EXPECT_EQ(form->pages.selectedTab, 0);
    EXPECT_EQ(tabPictures(), (std::vector<int>{1081, 1084, 1086}));
}

// A person walks the tabs and the wizard (ad hoc, 2.4 GHz and then 5 GHz): each page
// shows its picture, and the card picture hides on the editing pages.
TEST_F(Pages, EachPageShowsItsPicture)
{
    monitor::FormControls &c = form->c;
    monitor::Wizard &wizard = *form->wizard;
    click(c.Img_SiteSurvey);
    expectPicture(1, 1003);
    click(c.Img_Profiles);
    expectPicture(2, 1004);
    click(c.Profile_NewBtn);
    expectPicture(3, 1011);
    EXPECT_TRUE(c.Img_View->isHidden());
    ASSERT_TRUE(ui_test::Type("Pictures"));
    click(wizard.Img_NetworkType_B);
    click(c.Img_Next);
    expectPicture(6, 1014);
    click(c.Img_Next);
    expectPicture(4, 1012);
    ASSERT_TRUE(ui_test::Type("cell"));
    click(wizard.Img_AdhocMode);
    click(c.Img_Next);
    expectPicture(5, 1013);
    click(c.Img_Next);
    expectPicture(8, 1015);
    click(c.Img_Next);
    expectPicture(12, 1020);
    for (int page : {8, 5, 4, 6, 3}) {
        click(c.Img_Back);
        ASSERT_EQ(form->state.currentPage, page);
    }
    click(wizard.Img_NetworkType_A);
    for (int page : {6, 4, 18}) {
        click(c.Img_Next);
        ASSERT_EQ(form->state.currentPage, page);
    }
    expectPicture(18, 1018);
    for (int page : {8, 12, 13}) {
        click(page == 13 ? c.Img_Yes : c.Img_Next);
        ASSERT_EQ(form->state.currentPage, page);
    }
    expectPicture(13, 1021);
    // Pages without a picture of their own keep the one shown.
    for (int page : {7, 9, 10, 11, 14, 15, 16, 17})
        EXPECT_EQ(monitor::Pages::PagePictureId(page), 0) << page;
    click(c.Img_ActnewLater);
    click(c.Img_Link);
    EXPECT_EQ(form->state.currentPage, 0);
    EXPECT_EQ(statusPicture(), 1002);
    EXPECT_EQ(form->state.statusImageId, 1007); // no link on the Link page
    EXPECT_FALSE(c.Img_View->isHidden());
}

// Cancel on the wizard's first page: back on the Profiles tab, the menu pictures cleared.
TEST_F(Pages, ReturnToProfilesEndsOnTheProfilesTabWithMenuPicturesCleared)
{
    click(form->c.Img_Profiles);
    click(form->c.Profile_NewBtn);
    ASSERT_EQ(form->state.currentPage, 3);
    ASSERT_NE(SkinPictureOf(form->c.Img_Next), 0);
    click(form->c.Img_Cancel);
    EXPECT_EQ(form->state.currentPage, 2);
    EXPECT_EQ(form->pages.selectedTab, 2);
    EXPECT_EQ(form->pages.hoverTab, 3);
    EXPECT_TRUE(form->pages.menuButtonsHidden);
    EXPECT_EQ(SkinPictureOf(form->c.Img_Next), 0);
    EXPECT_EQ(tabPictures(), (std::vector<int>{1082, 1084, 1085}));
    EXPECT_EQ(statusPicture(), 1004);
}

TEST_F(Pages, FontsFollowTheScreenResolution)
{
    struct Case {
        double dpi;
        QString family;
        int pointSize;
        int profileColumns[2];
    };
    const Case cases[] = {{96, "Liberation Sans", 8, {95, 80}}, {120, "DejaVu Sans", 6, {92, 68}}};
    for (const Case &c : cases) {
        monitor::AdjustFonts(form.get(), form->c, c.dpi);
        const QFont font = form->findChild<QLabel *>("Survey_Lbl_WEP")->font();
        EXPECT_EQ(font.family(), c.family) << c.dpi;
        EXPECT_EQ(font.pointSize(), c.pointSize) << c.dpi;
        EXPECT_EQ(form->c.Profile_LstV_Profile1->columnWidth(0), c.profileColumns[0]);
        EXPECT_EQ(form->c.Profile_LstV_Profile1->columnWidth(1), c.profileColumns[1]);
        // The name takes what the band letter does not need.
        EXPECT_EQ(form->c.Connections_LstV_APs->columnWidth(0), 96);
        EXPECT_EQ(form->c.Connections_LstV_APs->columnWidth(1), 18);
        EXPECT_EQ(form->c.Connections_LstV_APs->columnWidth(2), 54);
    }
}

TEST_F(Pages, EscapeHidesTheWindow)
{
    ASSERT_TRUE(form->isVisible());
    // A key press goes to the focused window, so the window has to be exposed, active and focused
    // before Escape is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    form->setFocus();
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    // Either outcome counts as hidden, as the window may leave the screen by hiding or by being
    // minimized.
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible() || form->isMinimized(); }));
}

TEST_F(Pages, DraggingABarePointMovesTheWindow)
{
    form->move(100, 100);
    const QPoint start = form->pos();
    // The last argument is the distance and not the end point: from (100, 100) the window should
    // arrive at (140, 125).
    ASSERT_TRUE(ui_test::Drag(form.get(), QPoint(300, 60), QPoint(40, 25))); // background, no control there
    EXPECT_EQ(form->pos(), start + QPoint(40, 25));

    // A press on a tab belongs to the tab: the window stays where it is.
    const QPoint moved = form->pos();
    // The window must not move at all, so the position is compared with the one reached by the
    // first drag.
    ASSERT_TRUE(ui_test::Drag(form->c.Img_SiteSurvey, QPoint(5, 5), QPoint(30, 30)));
    EXPECT_EQ(form->pos(), moved);
}

} // namespace
