/*
 * Draws small vector pictures (a laptop, a globe, a padlock, strokes and a segmented bar) straight
 * onto a painter the caller owns. Each function saves the painter first and restores it last, so
 * pens, brushes and clips set inside do not leak into the caller's next drawing. Shapes are laid
 * out as fractions of the given box or radius, with lower limits on some thin parts so that they
 * stay visible in tiny icons. Later shapes cover earlier ones, so the order of the drawing calls
 * is part of the picture.
 */
#include "glyphs.h"

#include <QPainterPath>
#include <QRegion>
#include <cmath>

namespace skingen {

// The radius is shared out evenly: radius 30 with count 3 gives arcs at 10, 20 and 30. A count of
// 0 leaves just the dot, because the loop that divides by it does not run.
void drawWaves(QPainter &painter, QPointF origin, qreal radius, int count, const QColor &colour, qreal width)
{
    painter.save();
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    const qreal dot = qMax(1.2, width * 0.9);
    painter.drawEllipse(origin, dot, dot);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    for (int arc = 1; arc <= count; ++arc) {
        const qreal r = radius * arc / count;
        // QPainter measures angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 45 and spanning 90 degrees centres the arc on straight up.
        painter.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
    painter.restore();
}

void drawLaptop(QPainter &painter, const QRectF &box, const QColor &body, const QColor &screen)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF lid(box.left() + box.width() * 0.12, box.top(), box.width() * 0.76, box.height() * 0.72);
    painter.setBrush(body);
    painter.drawRoundedRect(lid, box.width() * 0.06, box.width() * 0.06);
    painter.setBrush(screen);
    const qreal inset = qMax(1.0, box.width() * 0.06);
    painter.drawRect(lid.adjusted(inset, inset, -inset, -inset));
    QPainterPath base;
    // The lid takes 72% of the height and the gap 4%, which leaves 24% for the keyboard part, a
    // trapezium that widens to the full box at the bottom.
    const qreal baseTop = lid.bottom() + box.height() * 0.04;
    base.moveTo(box.left() + box.width() * 0.06, baseTop);
    base.lineTo(box.right() - box.width() * 0.06, baseTop);
    base.lineTo(box.right(), box.bottom());
    base.lineTo(box.left(), box.bottom());
    base.closeSubpath();
    painter.setBrush(body);
    painter.drawPath(base);
    painter.restore();
}

void drawAccessPoint(QPainter &painter, const QRectF &box, const QColor &body, const QColor &light)
{
    painter.save();
    const QRectF unit(box.left(), box.top() + box.height() * 0.55, box.width(), box.height() * 0.45);
    painter.setPen(QPen(body, qMax(1.0, box.width() * 0.08), Qt::SolidLine, Qt::RoundCap));
    // The antennas go first, so the body painted next covers the round caps at their lower ends.
    painter.drawLine(QPointF(unit.left() + unit.width() * 0.22, unit.top()),
                     QPointF(unit.left() + unit.width() * 0.12, box.top() + box.height() * 0.12));
    painter.drawLine(QPointF(unit.right() - unit.width() * 0.22, unit.top()),
                     QPointF(unit.right() - unit.width() * 0.12, box.top() + box.height() * 0.12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRoundedRect(unit, unit.height() * 0.25, unit.height() * 0.25);
    painter.setBrush(light);
    const qreal led = qMax(1.0, unit.height() * 0.16);
    // The lights sit at 30%, 50% and 70% of the body's width.
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(unit.left() + unit.width() * (0.3 + 0.2 * i), unit.center().y()), led, led);
    painter.restore();
}

void drawGlobe(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal turn)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 200), qMax(1.0, radius * 0.07)));
    painter.setBrush(Qt::NoBrush);
    // The clip keeps the ends and thickness of the white lines inside the disc. A region works in
    // whole pixels, hence the rectangle rounded outwards; restore() drops the clip again.
    painter.setClipRegion(QRegion(
        QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).toAlignedRect(), QRegion::Ellipse));
    for (int line = -1; line <= 1; ++line) { // parallels
        const qreal y = centre.y() + line * radius * 0.5;
        painter.drawLine(QPointF(centre.x() - radius, y), QPointF(centre.x() + radius, y));
    }
    for (int meridian = 0; meridian < 3; ++meridian) { // meridians drift with `turn`
        // At turn 0 the phases are 0, 1/3 and 2/3, giving half widths of the full radius, half and
        // half. The picture repeats after a whole turn, and already after a third, because the
        // three meridians then swap places.
        const qreal phase = std::fmod(turn + meridian / 3.0, 1.0);
        const qreal half = radius * std::abs(std::cos(phase * M_PI));
        painter.drawEllipse(QPointF(centre), half, radius);
    }
    painter.restore();
}

void drawPadlock(QPainter &painter, const QRectF &box, const QColor &colour)
{
    painter.save();
    const qreal shackleWidth = qMax(1.0, box.width() * 0.16);
    painter.setPen(QPen(colour, shackleWidth));
    painter.setBrush(Qt::NoBrush);
    // Moving down by half the stroke keeps the top of the shackle's line inside the box.
    const QRectF shackle(box.left() + box.width() * 0.22, box.top() + shackleWidth / 2, box.width() * 0.56,
                         box.height() * 0.6);
    painter.drawArc(shackle, 0, 180 * 16);
    painter.drawLine(QPointF(shackle.left(), shackle.center().y()),
                     QPointF(shackle.left(), box.top() + box.height() * 0.5));
    painter.drawLine(QPointF(shackle.right(), shackle.center().y()),
                     QPointF(shackle.right(), box.top() + box.height() * 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The body starts at 45% of the height while the shackle's legs reach 50%, so the overlap
    // hides their ends.
    painter.drawRoundedRect(QRectF(box.left(), box.top() + box.height() * 0.45, box.width(), box.height() * 0.55),
                            box.width() * 0.12, box.width() * 0.12);
    painter.restore();
}

void drawCross(QPainter &painter, const QRectF &box, const QColor &colour, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.restore();
}

void drawCheck(QPainter &painter, const QRectF &box, const QColor &colour, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF points[] = {{box.left(), box.top() + box.height() * 0.55},
                              {box.left() + box.width() * 0.38, box.bottom()},
                              {box.right(), box.top()}};
    painter.drawPolyline(points, 3);
    painter.restore();
}

void drawChevron(QPainter &painter, const QRectF &box, const QColor &colour, qreal width, bool pointsRight)
{
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal tipX = pointsRight ? box.right() : box.left();
    const qreal tailX = pointsRight ? box.left() : box.right();
    const QPointF points[] = {{tailX, box.top()}, {tipX, box.center().y()}, {tailX, box.bottom()}};
    painter.drawPolyline(points, 3);
    painter.restore();
}

void drawLevelSegments(QPainter &painter, QPointF origin, qreal height,
                       const std::function<QColor(int segment)> &colourOf)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Segments start 8 pixels apart, so ten of them span 9 * 8 + 7 = 79 pixels. The callback is
    // asked for a colour once per segment, from left to right.
    for (int segment = 0; segment < kBarSegments; ++segment) {
        painter.setBrush(colourOf(segment));
        painter.drawRoundedRect(
            QRectF(origin.x() + segment * (kBarSegmentWidth + 1), origin.y(), kBarSegmentWidth, height), 1.5, 1.5);
    }
    painter.restore();
}

} // namespace skingen
