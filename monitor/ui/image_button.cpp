#include "ui/image_button.h"

#include <QMouseEvent>

namespace monitor {

ImageButton::ImageButton(const QString &name, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace monitor
