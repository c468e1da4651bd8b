/*
 * Places the named pictures left to right in wrapping rows, then draws them with their names
 * underneath on one canvas and saves it. The placing comes first because the canvas height depends
 * on where the last row ends.
 */
#include "sheet.h"

#include <QPainter>

#include "style.h"

namespace skingen {

bool writeContactSheet(const std::vector<std::pair<QString, QImage>> &pictures, const QString &path)
{
    constexpr int kWidth = 1500, kGap = 14, kLabel = 16, kMaxPictureWidth = 700;
    // Lay out in rows first, to know the height.
    struct Place {
        QPoint at;
        QImage image;
        QString name;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto &[name, original] : pictures) {
        QImage image = original.width() > kMaxPictureWidth
                           ? original.scaledToWidth(kMaxPictureWidth, Qt::SmoothTransformation)
                           : original;
        // Pictures narrower than 32 are doubled so they can be judged by eye: 16x16 becomes 32x32.
        if (image.width() < 32)
            image = image.scaled(image.size() * 2);
        // With 580-wide pictures the second ends at 1188, but a third would reach 1782, past 1486,
        // so it starts a new row.
        if (x + image.width() > kWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        places.push_back({QPoint(x, y), image, name});
        x += qMax(image.width(), 60) + kGap;
        rowHeight = qMax(rowHeight, image.height());
    }
    QImage sheet = canvas(kWidth, y + rowHeight + kLabel + kGap, QColor(0xEE, 0xEF, 0xF3));
    QPainter painter(&sheet);
    painter.setFont(skinFont(10));
    for (const Place &place : places) {
        painter.drawImage(place.at, place.image);
        painter.setPen(colour::inkSoft);
        painter.drawText(QPoint(place.at.x(), place.at.y() + place.image.height() + 12), place.name);
    }
    painter.end();
    return sheet.save(path);
}

} // namespace skingen
