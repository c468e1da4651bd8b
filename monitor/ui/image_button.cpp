#include "ui/image_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "skin_ids.h"
#include "ui/skin.h"

namespace monitor {

ImageButton::ImageButton(const QString &name, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // A control with a picture of its own in the skin shows it from the start.
    const std::string pictureName = name.toStdString();
    if (const wlan::skin::Entry *entry = wlan::skin::findEntry(pictureName);
        entry && entry->kind == wlan::skin::Kind::Picture) {
        SetSkinPicture(this, pictureName);
    }
}

void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    event->accept();
}

void ImageButton::mousePressEvent(QMouseEvent *event) { event->accept(); }

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Releasing outside the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

bool ImageButton::covered() const
{
    const QWidget *parent = parentWidget();
    const QWidget *top = parent ? parent->childAt(geometry().center()) : nullptr;
    return top && top != this && !isAncestorOf(top);
}

void ImageButton::focusInEvent(QFocusEvent *event)
{
    if (covered() && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
        return;
    }
    QLabel::focusInEvent(event);
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat() &&
        isEnabled()) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace monitor
