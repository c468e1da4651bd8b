// The skin's drawing that fits the screen: twice the pixels above a device pixel ratio of
// 1, the same size in the layout either way.
#include <gtest/gtest.h>

#include "../common/ui_test_support.h"
#include "skin_ids.h"
#include "ui/picture_scale.h"
#include "ui/skin.h"

namespace {

TEST(PictureScale, TheDrawingFollowsTheRatioAndTheLayoutSizeStays)
{
    ui_test::TestApplication();
    const wlan::skin::Entry &background = *wlan::skin::findEntry("1001");
    const QSize layout(background.width, background.height);
    struct Case {
        qreal ratio;
        int scale;
    };
    for (const Case c : {Case{1.0, 1}, Case{0.75, 1}, Case{1.25, 2}, Case{2.0, 2}, Case{3.0, 2}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(monitor::PictureScaleFor(c.ratio), c.scale);
        const QPixmap picture = monitor::SkinPixmap("1001", c.ratio);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), layout * c.scale) << "the picture's own pixels";
        EXPECT_EQ(picture.devicePixelRatio(), c.scale);
        EXPECT_EQ(monitor::LogicalSize(picture), layout);
    }
    EXPECT_TRUE(monitor::SkinPixmap("no-such-picture", 2.0).isNull());
}

TEST(PictureScale, ChangedPixelsCoverTheLayoutPixelsTheyTouch)
{
    struct Case {
        QRect pixels;
        qreal ratio;
        QRect layout;
    };
    const Case cases[] = {
        {QRect(10, 20, 30, 40), 1.0, QRect(10, 20, 30, 40)},
        {QRect(10, 20, 30, 40), 2.0, QRect(5, 10, 15, 20)},
        {QRect(11, 21, 1, 1), 2.0, QRect(5, 10, 1, 1)}, // a lone pixel still repaints its layout pixel
        {QRect(11, 20, 2, 2), 2.0, QRect(5, 10, 2, 1)}, // straddling two layout pixels
        {QRect(), 2.0, QRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(monitor::LogicalRect(c.pixels, c.ratio), c.layout)
            << c.pixels.x() << "," << c.pixels.y() << " " << c.pixels.width() << "x" << c.pixels.height() << " at "
            << c.ratio;
}

} // namespace
