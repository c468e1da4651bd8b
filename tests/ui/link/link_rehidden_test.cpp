// Shown and hidden again (minimised here, without a notification area), the monitor wakes
// no more often than its status poll: nothing of the window (the animation, hover
// pictures, the focus) keeps running. Counted per tick of the poll, not over time.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "link_fixture.h"
#include "person.h"

namespace link_test {
namespace {

// Counts the timer events of the UI thread by receiver while the status poll ticks a
// number of times: what wakes the monitor, per tick.
class TimerEventCount : public QObject {
public:
    static constexpr int kBoundMs = 60000;

    explicit TimerEventCount(monitor::TMainFrm &form)
        : form_(form)
    {
    }

    QMap<QString, int> overPolls(int polls)
    {
        // A loop of its own: the fixture's wait looks again every few milliseconds by a timer.
        QEventLoop loop;
        int ticks = 0;
        const QMetaObject::Connection watch =
            QObject::connect(&form_.timers, &monitor::StatusTimers::pollDue, &loop, [&] {
                if (++ticks == 1) {
                    counts_.clear();
                    qApp->installEventFilter(this);
                } else if (ticks > polls) {
                    loop.quit();
                }
            });
        QTimer::singleShot(kBoundMs, &loop, &QEventLoop::quit);
        loop.exec();
        qApp->removeEventFilter(this);
        QObject::disconnect(watch);
        EXPECT_GT(ticks, polls) << "the status poll stopped";
        return counts_;
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            const QObject *named =
                receiver->objectName().isEmpty() && receiver->parent() ? receiver->parent() : receiver;
            // One count per timer: unnamed ones are told apart by their address.
            ++counts_[QString("%1 (%2 %3) at %4")
                          .arg(receiver->metaObject()->className(), named->metaObject()->className(),
                               named->objectName())
                          .arg(quintptr(receiver), 0, 16)];
        }
        return false;
    }

private:
    monitor::TMainFrm &form_;
    QMap<QString, int> counts_;
};

// The timers that fired more often than the status poll (one more is the drift of a timer of
// the poll's own interval).
QStringList FasterThanThePoll(const QMap<QString, int> &counts, int polls)
{
    QStringList faster;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > polls + 1)
            faster << QString("%1: %2 times").arg(it.key()).arg(it.value());
    return faster;
}

struct HideWay {
    const char *name;
    std::function<::testing::AssertionResult(monitor::TMainFrm &)> hide;
};

const HideWay kHideWays[] = {
    {"Escape", [](monitor::TMainFrm &) { return ui_test::Press(Qt::Key_Escape); }},
    {"the hide button", [](monitor::TMainFrm &form) { return ui_test::Click(form.c.Image7); }},
    {"the window manager's close",
     [](monitor::TMainFrm &form) {
         // What the platform hands the window when the window manager asks it to close.
         QCloseEvent close;
         QCoreApplication::sendEvent(form.windowHandle(), &close);
         return ::testing::AssertionSuccess();
     }},
};

TEST_F(LinkTest, HiddenAgainNothingWakesFasterThanThePoll)
{
    constexpr int kPolls = 8;
    auto form = startLinkedForm();
    TimerEventCount count(*form);
    for (const HideWay &way : kHideWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(openFromTray(*form));
        ASSERT_TRUE(WaitFor([&] { return form->c.Img_Gif->isVisible() && QApplication::focusWidget(); }));
        ASSERT_FALSE(FasterThanThePoll(count.overPolls(kPolls), kPolls).isEmpty())
            << "the shown window's animation runs";
        ASSERT_TRUE(way.hide(*form));
        ASSERT_TRUE(WaitFor([&] { return !form->isVisible() || form->isMinimized(); }));
        EXPECT_EQ(FasterThanThePoll(count.overPolls(kPolls), kPolls).join("; ").toStdString(), "");
    }
    form->MainClose();
}

} // namespace
} // namespace link_test
