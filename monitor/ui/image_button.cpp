#include "ui/image_button.h"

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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace monitor
