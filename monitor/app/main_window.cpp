// The skinned window of TMainFrm: kept bitmaps, round-cornered shape, tiled background
// and dragging from any bare point of the skin.
#include <QMouseEvent>
#include <QWindow>
#include <QPainter>
#include <QPainterPath>

#include "app/main_form.h"
#include "ui/skin.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

// The window's outline: a rounded rectangle from (0, 0) to (580, 430) with 25 x 25 corner ellipses.
QPainterPath Outline()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 580, 430), 12.5, 12.5);
    return outline;
}

} // namespace

void TMainFrm::LoadMainBmp()
{
    background_->setPicture(std::to_string(id::WindowBackground));
    SetSkinPicture(c.Img_SaveTip, id::SaveTip);
    c.Img_SaveTip->move(455, 260);
    c.Img_SaveTip->hide();
    SetSkinPicture(c.Image7, id::SystemButton);
    pages.ShowViewImage(id::CardInactive);
    c.Img_Logo->move(455, 180);
    c.Img_View->move(455, 260);
    c.Img_View->raise();
    c.Img_View->show();
    c.Pal_Menu->setGeometry(455, 260, 0, 0);
    c.Pal_SysBtn->resize(c.Image7->width(), c.Image7->height() + 1);
    c.Image7->move(0, 0);
    tray.LoadIcons();
    hover.ResetHover();
}

void TMainFrm::FreeMainBmp() { background_->setPicture({}); }

void TMainFrm::InstallWindowShape()
{
    // The region takes the pointer only inside the outline (and on X11 also cuts the window
    // to it); the painting leaves the corners transparent where the compositor blends them.
    setMask(QRegion(Outline().toFillPolygon().toPolygon()));
    c.Img_Status->raise();
    pages.hoverTab = 0;
    pages.selectedTab = 0;
}

// The background tile repeats over the window; with the window at the bitmap's size
// that is the bitmap itself. Outside the outline the window stays transparent, with
// soft edges.
void TMainFrm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &background = background_->pixmap();
    if (background.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawTiledPixmap(rect(), background);
    QPainterPath corners;
    corners.addRect(rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(corners.subtracted(Outline()), Qt::transparent);
}

// The compositor moves the window where it can (on Wayland a window cannot place
// itself); elsewhere the window follows the pointer.
void TMainFrm::mousePressEvent(QMouseEvent *event)
{
    hover.PointerLeftItems();
    if (event->button() != Qt::LeftButton)
        return;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    systemMove_ = windowHandle() && windowHandle()->startSystemMove();
}

void TMainFrm::mouseMoveEvent(QMouseEvent *event)
{
    hover.PointerLeftItems();
    if ((event->buttons() & Qt::LeftButton) && !systemMove_)
        move(event->globalPosition().toPoint() - dragOffset_);
}

} // namespace monitor
