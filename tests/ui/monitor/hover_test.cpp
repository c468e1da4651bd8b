// Hover pictures of the image buttons and their reset by the hover thread.
#include <QCursor>

#include <algorithm>

#include "monitor_fixture.h"
#include "person.h"
#include "ui/skin.h"

namespace {

using monitor::SkinPictureOf;
using monitor_test::MonitorTest;

// Starts the form without an adapter library in the program folder; the hover behaviour tested
// here does not depend on one.
class Hover : public MonitorTest {
protected:
    void SetUp() override
    {
        // Has to come first: it links the NIC libraries into the program folder, and without them
        // the form would be terminating at the assertion below.
        MonitorTest::SetUp();
        form = startForm();
        ASSERT_FALSE(form->terminating());
        // Drops the sounds of the start, so that each test counts only its own.
        wave->events.clear();
    }
    long changeSounds() const { return std::count(wave->events.begin(), wave->events.end(), "open:change.wav"); }

    std::unique_ptr<monitor::TMainFrm> form;
};

TEST_F(Hover, MovingFromNextToCancelSwapsPicturesAndSoundsOncePerButton)
{
    monitor_test::OpenByStartingAgain(*form);
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    ASSERT_TRUE(ui_test::Click(form->c.Profile_NewBtn)); // the wizard's first page: Next and Cancel
    wave->events.clear();
    ASSERT_TRUE(ui_test::Point(form->c.Img_Next));
    EXPECT_EQ(SkinPictureOf(form->c.Img_Next), 1036);
    ASSERT_TRUE(ui_test::Point(form->c.Img_Next, QPoint(20, 10)));
    EXPECT_EQ(changeSounds(), 1);
    ASSERT_TRUE(ui_test::Point(form->c.Img_Cancel));
    EXPECT_EQ(SkinPictureOf(form->c.Img_Next), 1035);
    EXPECT_EQ(SkinPictureOf(form->c.Img_Cancel), 1047);
    EXPECT_EQ(changeSounds(), 2);
    EXPECT_EQ(form->hover.hoverItem, monitor::kHoverCancel);
}

TEST_F(Hover, MenuButtonRowsAndTheirPictures)
{
    struct Row {
        int id;
        monitor::ImageButton *monitor::FormControls::*control;
        int shown;
    };
    // For most rows the id is also the picture shown. Img_No differs: 1041 shows 1046 and 1042
    // shows 1047. Id 1045 appears twice because it sets both Yes and Cancel.
    const Row rows[] = {
        {1033, &monitor::FormControls::Img_Back, 1033},        {1036, &monitor::FormControls::Img_Next, 1036},
        {1047, &monitor::FormControls::Img_Cancel, 1047},      {1045, &monitor::FormControls::Img_Yes, 1045},
        {1045, &monitor::FormControls::Img_Cancel, 1045},      {1041, &monitor::FormControls::Img_No, 1046},
        {1042, &monitor::FormControls::Img_No, 1047},          {1051, &monitor::FormControls::Img_ActnewNow, 1051},
        {1054, &monitor::FormControls::Img_ActnewLater, 1054}, {1095, &monitor::FormControls::Image7, 1095},
    };
    for (const Row &row : rows) {
        form->hover.SetMenuButtonImage(row.id);
        // The member pointer picks the control out of the form's controls, which lets one loop
        // check different buttons.
        EXPECT_EQ(SkinPictureOf(form->c.*(row.control)), row.shown) << row.id;
    }
    form->hover.SetMenuButtonImage(4242); // no row: clears the menu buttons
    EXPECT_EQ(SkinPictureOf(form->c.Img_Back), 0);
    EXPECT_EQ(SkinPictureOf(form->c.Img_No), 0);
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1095); // the system button is not a menu button
}

TEST_F(Hover, SystemButtonResetsWithinTheHoverThreadsPeriodAfterThePointerLeaves)
{
    monitor_test::OpenByStartingAgain(*form);
    form->move(50, 50);
    QCursor::setPos(form->mapToGlobal(QPoint(550, 20)));
    ASSERT_TRUE(ui_test::Point(form->c.Image7));
    ASSERT_EQ(SkinPictureOf(form->c.Image7), 1095);
    EXPECT_FALSE(form->workers.message->isSuspended()); // showing the window starts the hover thread
    // While the pointer stays inside, the hover picture stays.
    QCursor::setPos(form->mapToGlobal(QPoint(550, 20)));
    EXPECT_FALSE(WaitFor([&] { return SkinPictureOf(form->c.Image7) != 1095; }, 600));
    QCursor::setPos(form->frameGeometry().bottomRight() + QPoint(200, 200));
    EXPECT_TRUE(WaitFor([&] { return SkinPictureOf(form->c.Image7) == 1093; }));
    EXPECT_EQ(form->hover.hoverItem, monitor::kHoverNone);
}

TEST_F(Hover, TabsAndBarePointsResetTheHoveredButton)
{
    monitor_test::OpenByStartingAgain(*form);
    ASSERT_TRUE(ui_test::Point(form->c.Image7));
    ASSERT_TRUE(ui_test::Point(form->c.Img_SiteSurvey));
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1093);
    EXPECT_EQ(form->hover.hoverItem, 1);
    EXPECT_EQ(form->pages.hoverTab, -1);
    EXPECT_EQ(changeSounds(), 2);
    ASSERT_TRUE(ui_test::Point(form->c.Image7));
    ASSERT_TRUE(ui_test::Point(form.get(), QPoint(300, 60))); // bare skin
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1093);
    EXPECT_EQ(form->hover.hoverItem, monitor::kHoverNone);

    // The survey list counts as the Site Survey tab.
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    ASSERT_TRUE(ui_test::Point(form->c.Image7));
    ASSERT_TRUE(ui_test::Point(form->c.Connections_LstV_APs, QPoint(20, 20)));
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1093);
    EXPECT_EQ(form->hover.hoverItem, 1);
    EXPECT_EQ(form->pages.selectedTab, 1);
    EXPECT_EQ(form->pages.hoverTab, 1);
}

} // namespace
