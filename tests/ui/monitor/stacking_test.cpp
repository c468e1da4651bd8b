// Which widgets lie over which: the animation draws past the toolkit only where nothing lies
// over its frame, and the Link page's lines and bars are raised only when something covers them.
#include <gtest/gtest.h>

#include <QWidget>

#include "../common/ui_test_support.h"
#include "ui/stacking.h"

namespace {

// A window with a panel holding an image, and a label beside the panel that can move over it.
struct Stack {
    QWidget window;
    QWidget *panel = new QWidget(&window);
    QWidget *image = new QWidget(panel);
    QWidget *label = new QWidget(&window);

    Stack()
    {
        window.resize(300, 200);
        panel->setGeometry(50, 50, 120, 80);
        image->setGeometry(10, 10, 100, 60);
        label->setGeometry(200, 10, 50, 20);
        window.show();
    }
};

TEST(Stacking, APartShowsWholeOnlyWhenNothingLiesOverItAndItsPanelHoldsIt)
{
    ui_test::TestApplication();
    struct Case {
        const char *what;
        QRect label; // where the label stacked over the panel is
        bool labelShown;
        QRect part; // of the image
        bool whole;
    };
    const Case cases[] = {
        {"nothing over it", {200, 10, 50, 20}, true, {0, 0, 100, 60}, true},
        {"the label over a corner", {150, 100, 50, 20}, true, {0, 0, 100, 60}, false},
        {"the label over another part", {150, 100, 50, 20}, true, {0, 0, 40, 20}, true},
        {"the label hidden", {150, 100, 50, 20}, false, {0, 0, 100, 60}, true},
        {"past the panel's edge", {200, 10, 50, 20}, true, {0, 0, 115, 60}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Stack stack;
        stack.label->setGeometry(c.label);
        stack.label->setVisible(c.labelShown);
        EXPECT_EQ(monitor::ShowsWhole(stack.image, c.part), c.whole);
    }
}

TEST(Stacking, ARaiseHappensOnlyWhenASiblingLiesOver)
{
    ui_test::TestApplication();
    Stack stack;
    monitor::RaiseOverSiblings(stack.panel);
    EXPECT_EQ(stack.window.children().last(), stack.label) << "nothing over the panel: left where it is";
    stack.label->move(150, 100);
    monitor::RaiseOverSiblings(stack.panel);
    EXPECT_EQ(stack.window.children().last(), stack.panel);
    EXPECT_TRUE(monitor::ShowsWhole(stack.image, stack.image->rect()));
}

} // namespace
