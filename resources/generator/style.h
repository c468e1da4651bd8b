// One look for the whole skin: colours, fonts and the shapes every picture is made of.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <string_view>

namespace skingen {

namespace colour {
inline const QColor face{0x5C, 0x61, 0xA3}; // the form's own colour: panels show it
inline const QColor headerFrom{0x2D, 0x3A, 0x78};
inline const QColor headerTo{0x22, 0x86, 0x98};
inline const QColor teal{0x2E, 0x9C, 0xA8};
inline const QColor tealLight{0x5F, 0xC6, 0xCE};
inline const QColor tealDark{0x1C, 0x6B, 0x7A};
inline const QColor ink{0x22, 0x30, 0x4E}; // captions on white
inline const QColor inkSoft{0x5B, 0x6B, 0x86};
inline const QColor paper{0xFF, 0xFF, 0xFF};
inline const QColor paperTint{0xF2, 0xF8, 0xFA};
inline const QColor bandFrom{0xE8, 0xF4, 0xF7};
inline const QColor bandTo{0xCF, 0xE7, 0xEE};
inline const QColor rule{0x9C, 0xCB, 0xD6};
inline const QColor good{0x3F, 0xB9, 0x7A};
inline const QColor warn{0xE8, 0xA3, 0x3D};
inline const QColor bad{0xD9, 0x4F, 0x4F};
inline const QColor idle{0x9A, 0xA3, 0xB5};
} // namespace colour

// Height of the light title band at the top of every page picture.
inline constexpr int kPageBandHeight = 34;

QFont skinFont(qreal pixelSize, bool bold = false);

// Pictures are drawn in logical pixels at a scale: 1, or 2 for screens of twice the
// pixel density (the same drawing with twice the pixels in each direction).
void setPictureScale(int scale);
int pictureScale();

// A fresh image of width x height logical pixels at the picture scale, filled with one colour.
QImage canvas(int width, int height, const QColor &fill = Qt::transparent);
void prepare(QPainter &painter);

QPainterPath roundedRect(const QRectF &rect, qreal radius);

// Text in a box; the size shrinks until the text fits the box's width.
void drawFittedText(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize, bool bold,
                    const QColor &colour, Qt::Alignment align = Qt::AlignCenter);

// A row caption as the labels beside it use it: small, right-aligned, ending at `right`.
void drawRowCaption(QPainter &painter, qreal right, qreal top, const QString &text);

// The colour of the page title band at row y (it only depends on y, so pictures laid
// over the band can repaint it exactly).
QColor pageBandColour(int y);
void fillPageBand(QPainter &painter, const QRectF &rect, int bandTop);

// A white page panel with its title band; `title` and `subtitle` may be empty.
QImage pagePanel(int width, int height, const QString &title, const QString &subtitle = {});

// A page panel's white, bordered field box (where a list or edit field sits).
void drawFieldWell(QPainter &painter, const QRectF &rect);

// A rounded teal badge, light at the top left; emblems and logos are drawn on it.
void drawTealBadge(QPainter &painter, const QRectF &rect, const QColor &borderColour);

// A soft white card with a thin teal rule: groups controls on a page.
void drawCard(QPainter &painter, const QRectF &rect, const QString &heading = {});

// The words a picture shows and their smaller second line, and the caption drawn beside a
// control: the table the monitor reads out as well (skin_words.h).
QString drawnWords(std::string_view picture);
QString drawnDetail(std::string_view picture);
QString drawnCaption(std::string_view control, std::string_view window = "MainFrm");

} // namespace skingen
