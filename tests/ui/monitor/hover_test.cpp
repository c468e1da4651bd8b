// Hover pictures of the image buttons and their reset by the hover thread.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include <algorithm>

#include "monitor_fixture.h"
#include "ui/skin.h"

namespace {

using monitor::SkinPictureOf;
using monitor_test::MonitorTest;

class Hover : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        form = startForm();
        ASSERT_FALSE(form->terminating());
        wave->events.clear();
    }
    long changeSounds() const { return std::count(wave->events.begin(), wave->events.end(), "open:change.wav"); }

    std::unique_ptr<monitor::TMainFrm> form;
};

TEST_F(Hover, MovingFromNextToBackSwapsPicturesAndSoundsOncePerButton)
{
    form->hover.SetMenuButtonImage(1035);
    form->hover.SetMenuButtonImage(1032);
    emit form->c.Img_Next->pointerMoved();
    EXPECT_EQ(SkinPictureOf(form->c.Img_Next), 1036);
    emit form->c.Img_Next->pointerMoved();
    EXPECT_EQ(changeSounds(), 1);
    emit form->c.Img_Back->pointerMoved();
    EXPECT_EQ(SkinPictureOf(form->c.Img_Next), 1035);
    EXPECT_EQ(SkinPictureOf(form->c.Img_Back), 1033);
    EXPECT_EQ(changeSounds(), 2);
    EXPECT_EQ(form->hover.hoverItem, monitor::kHoverBack);
}

TEST_F(Hover, MenuButtonRowsAndTheirPictures)
{
    struct Row {
        int id;
        monitor::ImageButton *monitor::FormControls::*control;
        int shown;
    };
    const Row rows[] = {
        {1033, &monitor::FormControls::Img_Back, 1033},     {1036, &monitor::FormControls::Img_Next, 1036},
        {1047, &monitor::FormControls::Img_Cancel, 1047},   {1045, &monitor::FormControls::Img_Yes, 1045},
        {1045, &monitor::FormControls::Img_Cancel, 1045},   {1041, &monitor::FormControls::Img_No, 1046},
        {1042, &monitor::FormControls::Img_No, 1047},       {1051, &monitor::FormControls::Img_ActnewNow, 1051},
        {1054, &monitor::FormControls::Img_ActnewLater, 1054}, {1095, &monitor::FormControls::Image7, 1095},
    };
    for (const Row &row : rows) {
        form->hover.SetMenuButtonImage(row.id);
        EXPECT_EQ(SkinPictureOf(form->c.*(row.control)), row.shown) << row.id;
    }
    form->hover.SetMenuButtonImage(4242); // no row: clears the menu buttons
    EXPECT_EQ(SkinPictureOf(form->c.Img_Back), 0);
    EXPECT_EQ(SkinPictureOf(form->c.Img_No), 0);
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1095); // the system button is not a menu button
}

TEST_F(Hover, SystemButtonResetsWithinTheHoverThreadsPeriodAfterThePointerLeaves)
{
    form->ShowFromTray();
    form->move(50, 50);
    QCursor::setPos(form->mapToGlobal(QPoint(550, 20)));
    emit form->c.Image7->pointerMoved();
    ASSERT_EQ(SkinPictureOf(form->c.Image7), 1095);
    EXPECT_FALSE(form->MessageThread->isSuspended()); // showing the window starts the hover thread
    // While the pointer stays inside, the hover picture stays.
    QCursor::setPos(form->mapToGlobal(QPoint(550, 20)));
    EXPECT_FALSE(WaitFor([&] { return SkinPictureOf(form->c.Image7) != 1095; }, 600));
    QCursor::setPos(form->frameGeometry().bottomRight() + QPoint(200, 200));
    EXPECT_TRUE(WaitFor([&] { return SkinPictureOf(form->c.Image7) == 1093; }));
    EXPECT_EQ(form->hover.hoverItem, monitor::kHoverNone);
}

TEST_F(Hover, TabsAndBarePointsResetTheHoveredButton)
{
    emit form->c.Image7->pointerMoved();
    emit form->c.Img_SiteSurvey->pointerMoved();
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1093);
    EXPECT_EQ(form->hover.hoverItem, 1);
    EXPECT_EQ(form->pages.hoverTab, -1);
    EXPECT_EQ(changeSounds(), 2);
    emit form->c.Image7->pointerMoved();
    const QPointF bare(300, 60);
    QMouseEvent move(QEvent::MouseMove, bare, QPointF(form->mapToGlobal(bare.toPoint())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &move);
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1093);
    EXPECT_EQ(form->hover.hoverItem, monitor::kHoverNone);

    // The survey list counts as the Site Survey tab.
    emit form->c.Image7->pointerMoved();
    QWidget *list = form->c.Connections_LstV_APs->viewport();
    QMouseEvent overList(QEvent::MouseMove, QPointF(5, 5), QPointF(list->mapToGlobal(QPoint(5, 5))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &overList);
    EXPECT_EQ(SkinPictureOf(form->c.Image7), 1093);
    EXPECT_EQ(form->hover.hoverItem, 1);
    EXPECT_EQ(form->pages.selectedTab, 1);
    EXPECT_EQ(form->pages.hoverTab, 1);
}

} // namespace
