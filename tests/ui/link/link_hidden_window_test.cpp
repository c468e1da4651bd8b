// A hidden window keeps no picture of itself, and what the screen shows once it is back is
// what its controls paint.
#include <QBackingStore>
#include <QScreen>

#include "link_fixture.h"

namespace link_test {
namespace {

TEST_F(LinkTest, AHiddenWindowLetsGoOfItsPictureAndShowsWholeWhenBack)
{
    auto form = startLinkedForm();
    ASSERT_TRUE(WaitFor([&] { return form->c.Img_Gif->isVisible() && form->backingStore(); }));
    ASSERT_TRUE(WaitFor([&] { return form->backingStore()->size() == form->size(); }));
    form->HideToTray();
    const QSize hidden = form->backingStore()->size();
    EXPECT_LE(hidden.width() * hidden.height(), 1) << "nobody sees it";
    form->ShowFromTray();
    ASSERT_TRUE(WaitFor([&] { return form->backingStore()->size() == form->size(); }));
    // Inside the window's shape (off its smoothed edge) and outside the animation, which moves
    // on, the screen shows what the controls paint.
    const QRegion shape = form->mask().isEmpty() ? QRegion(form->rect()) : form->mask();
    const auto inside = [&](int x, int y) {
        constexpr int kEdge = 2;
        return shape.contains(QPoint(x - kEdge, y - kEdge)) && shape.contains(QPoint(x + kEdge, y + kEdge)) &&
               shape.contains(QPoint(x - kEdge, y + kEdge)) && shape.contains(QPoint(x + kEdge, y - kEdge));
    };
    const QRect animation(form->c.Img_Gif->mapTo(form.get(), QPoint()), form->c.Img_Gif->size());
    const auto withoutAnimation = [&](QImage image) {
        image = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (animation.contains(x, y) || !inside(x, y))
                    image.setPixel(x, y, 0);
        return image;
    };
    EXPECT_TRUE(WaitFor([&] {
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        return withoutAnimation(screen) == withoutAnimation(form->grab().toImage());
    }));
    form->MainClose();
}

} // namespace
} // namespace link_test
