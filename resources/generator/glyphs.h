// Small vector drawings shared by icons, pages and animations.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <functional>

namespace skingen {

// Broadcast arcs opening upwards from `origin`: a dot and `count` arcs out to `radius`.
void drawWaves(QPainter &painter, QPointF origin, qreal radius, int count, const QColor &colour, qreal width);

void drawLaptop(QPainter &painter, const QRectF &box, const QColor &body, const QColor &screen);
void drawAccessPoint(QPainter &painter, const QRectF &box, const QColor &body, const QColor &light);
void drawGlobe(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal turn);
void drawPadlock(QPainter &painter, const QRectF &box, const QColor &colour);
void drawCross(QPainter &painter, const QRectF &box, const QColor &colour, qreal width);
void drawCheck(QPainter &painter, const QRectF &box, const QColor &colour, qreal width);
void drawChevron(QPainter &painter, const QRectF &box, const QColor &colour, qreal width, bool pointsRight);

// The ten-segment level bar of the Link page: 7-pixel segments with 1-pixel gaps.
inline constexpr int kBarSegments = 10;
inline constexpr int kBarSegmentWidth = 7;
void drawLevelSegments(QPainter &painter, QPointF origin, qreal height,
                       const std::function<QColor(int segment)> &colourOf);

} // namespace skingen
