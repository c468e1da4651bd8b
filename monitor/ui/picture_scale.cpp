/*
 * Picks one of the two picture scales and converts picture pixels to layout pixels by dividing by
 * a pixel ratio.
 */
#include "ui/picture_scale.h"

#include <QRectF>

namespace monitor {

int PictureScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 1.0 ? 2 : 1; }

QSize LogicalSize(const QPixmap &picture) { return picture.deviceIndependentSize().toSize(); }

QRect LogicalRect(const QRect &devicePixels, qreal devicePixelRatio)
{
    if (devicePixels.isNull())
        return {};
    const QRectF scaled(devicePixels.x() / devicePixelRatio, devicePixels.y() / devicePixelRatio,
                        devicePixels.width() / devicePixelRatio, devicePixels.height() / devicePixelRatio);
    // Rounds outwards: at ratio 2, x 3 with width 2 spans 1.5 to 2.5 and becomes 1 to 3.
    return scaled.toAlignedRect();
}

} // namespace monitor
