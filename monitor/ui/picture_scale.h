// Which drawing of a skin picture fits the screen. The skin comes at two scales: as laid
// out (1) and at twice the pixels (2, "<name>@2x.png"), so a screen of twice the pixel
// density shows it sharp. Layout stays in logical pixels either way.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

namespace monitor {

// The picture scale for a device pixel ratio: 2 above 1, else 1.
int PictureScaleFor(qreal devicePixelRatio);

// The size a picture takes in the layout.
QSize LogicalSize(const QPixmap &picture);

// A rectangle of a picture's own pixels as the layout's pixels, covering every one it touches.
QRect LogicalRect(const QRect &devicePixels, qreal devicePixelRatio);

} // namespace monitor
