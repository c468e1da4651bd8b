// The three tabs, page pictures, page builders, Escape and dragging.
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "monitor_fixture.h"
#include "monitor_layout.h"
#include "person.h"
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
        for (int page : {0, 1, 2})
            form->pages.setPageBuilder(page, [this, page](bool show) { builds.push_back({page, show}); });
    }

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
        ASSERT_TRUE(ui_test::Click(form->c.*(step.tab)));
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
    ASSERT_EQ(form->pages.selectedTab, 0);
    const int picture = statusPicture();
    wave->events.clear();
    ASSERT_TRUE(ui_test::Click(form->c.Img_Link));
    EXPECT_TRUE(builds.empty());
    EXPECT_EQ(statusPicture(), picture);
    EXPECT_EQ(form->state.currentPage, 0);
    // Besides the pointer's change sound on arrival, only the click sounds.
    EXPECT_NE(std::find(wave->events.begin(), wave->events.end(), "open:click.wav"), wave->events.end());
    for (const std::string &event : wave->events)
        EXPECT_TRUE(event.find("click.wav") != std::string::npos || event.find("change.wav") != std::string::npos)
            << event;

    ASSERT_TRUE(ui_test::Click(form->c.Img_SiteSurvey));
    builds.clear();
    ASSERT_TRUE(ui_test::Click(form->c.Img_SiteSurvey));
    EXPECT_TRUE(builds.empty());
    EXPECT_EQ(form->state.currentPage, 1);
}

TEST_F(Pages, EachPageShowsItsPicture)
{
    const std::pair<int, int> pictures[] = {{1, 1003}, {2, 1004}, {3, 1011},  {4, 1012},  {5, 1013},
                                            {6, 1014}, {8, 1015}, {12, 1020}, {13, 1021}, {18, 1018}};
    for (const auto &[page, id] : pictures) {
        form->state.currentPage = page;
        EXPECT_TRUE(form->pages.ShowPagePicture(page));
        EXPECT_EQ(statusPicture(), id) << page;
        EXPECT_EQ(form->state.statusImageId, id);
        EXPECT_EQ(form->state.previousStatusImageId, id);
        EXPECT_EQ(monitor::Pages::PagePictureId(page), id);
    }
    for (int page : {7, 9, 10, 11, 14, 15, 16, 17}) {
        form->state.currentPage = page;
        form->pages.ShowPagePicture(page);
        EXPECT_EQ(statusPicture(), 1018) << page; // unchanged
        EXPECT_EQ(monitor::Pages::PagePictureId(page), 0);
    }
    // The card picture hides on the editing pages.
    EXPECT_TRUE(form->c.Img_View->isHidden());
    form->state.currentPage = 0;
    form->pages.ShowPagePicture(0);
    EXPECT_EQ(statusPicture(), 1002);
    EXPECT_EQ(form->state.statusImageId, 1007);
    EXPECT_FALSE(form->c.Img_View->isHidden());
}

TEST_F(Pages, ReturnToProfilesEndsOnTheProfilesTabWithMenuPicturesCleared)
{
    form->hover.SetMenuButtonImage(1035);
    ASSERT_EQ(SkinPictureOf(form->c.Img_Next), 1035);
    form->state.currentPage = 4;
    form->pages.lastPage = 4;
    form->pages.ReturnToProfiles();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    form->setFocus();
    ASSERT_TRUE(ui_test::Press(Qt::Key_Escape));
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible() || form->isMinimized(); }));
}

TEST_F(Pages, DraggingABarePointMovesTheWindow)
{
    form->move(100, 100);
    const QPoint start = form->pos();
    ASSERT_TRUE(ui_test::Drag(form.get(), QPoint(300, 60), QPoint(40, 25))); // background, no control there
    EXPECT_EQ(form->pos(), start + QPoint(40, 25));

    // A press on a tab belongs to the tab: the window stays where it is.
    const QPoint moved = form->pos();
    ASSERT_TRUE(ui_test::Drag(form->c.Img_SiteSurvey, QPoint(5, 5), QPoint(30, 30)));
    EXPECT_EQ(form->pos(), moved);
}

} // namespace
