#include "network/list_attention.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QAbstractItemView>

#include "base/time_scale.h"

namespace monitor {
namespace {

// How long a use of the list keeps it still; longer than a follow-up period.
constexpr int kQuietMs = 8000;

bool MovesInList(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

ListAttention::ListAttention(QAbstractItemView *list)
    : list_(list)
{
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    QObject::connect(list_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { used(); });
}

bool ListAttention::pointerOver() const
{
    QWidget *viewport = list_->viewport();
    return viewport->isVisible() && viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos()));
}

bool ListAttention::mayMove() const
{
    return !pointerOver() && (!lastUse_.isValid() || lastUse_.elapsed() >= ScaledMs(kQuietMs));
}

bool ListAttention::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        used();
        if (watched == list_->viewport())
            chose_ = chose_ || list_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid();
        break;
    case QEvent::KeyPress:
        if (watched == list_) {
            used();
            chose_ = chose_ || MovesInList(static_cast<QKeyEvent *>(event)->key());
        }
        break;
    case QEvent::Wheel:
        used();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace monitor
