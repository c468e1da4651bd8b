#include "ui/focus_ring.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace monitor {
namespace {

constexpr int kRingWidth = 2;
constexpr int kRingGap = 1;                 // between the control and the ring
const QColor kRingColour(0xFF, 0xC8, 0x3C); // the skin's highlight, clear on its blue face and on white
const QColor kRingEdge(0x1E, 0x2A, 0x5A);   // a dark edge keeps it seen on light pictures

// A frame only: its inside lets the control show and the pointer through.
class RingWidget : public QWidget {
public:
    explicit RingWidget(QWidget *window)
        : QWidget(window)
    {
        setObjectName("FocusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int edge = kRingWidth + 1;
        setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(edge, edge, -edge, -edge))));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kRingEdge, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(QPen(kRingColour, kRingWidth));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 3, 3);
    }
};

bool MovesFocus(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

void FocusRing::Install()
{
    static FocusRing *ring = new FocusRing; // lives as long as the application
    (void)ring;
}

FocusRing::FocusRing()
    : QObject(qApp)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    qApp->installEventFilter(this);
}

void FocusRing::follow(QWidget *focused)
{
    if (focused_)
        focused_->removeEventFilter(this);
    focused_ = focused && !focused->isWindow() ? focused : nullptr;
    if (focused_)
        focused_->installEventFilter(this);
    place();
}

void FocusRing::place()
{
    if (!focused_ || !keyboardMode_ || !focused_->isVisible()) {
        if (ring_)
            ring_->hide();
        return;
    }
    QWidget *window = focused_->window();
    if (!ring_ || ring_->parentWidget() != window) {
        delete ring_;
        ring_ = new RingWidget(window);
    }
    const int out = kRingWidth + kRingGap + 1;
    const QRect around(focused_->mapTo(window, QPoint(0, 0)), focused_->size());
    ring_->setGeometry(around.adjusted(-out, -out, out, out));
    ring_->raise();
    ring_->show();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Pages move controls and bring pictures to the front: the ring follows each key.
        keyboardMode_ = keyboardMode_ || MovesFocus(*static_cast<QKeyEvent *>(event));
        if (keyboardMode_)
            place();
        break;
    case QEvent::MouseButtonPress:
        if (keyboardMode_) {
            keyboardMode_ = false;
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == focused_)
            place();
        break;
    default:
        break;
    }
    return false;
}

} // namespace monitor
