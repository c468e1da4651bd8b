// The window face: background, tabs, menu and system buttons, titles and the save tip.
#include <QFontMetricsF>
#include <QLinearGradient>
#include <map>

#include "glyphs.h"
#include "painters.h"
#include "style.h"

namespace skingen {
namespace {

// Shared by the gradient, the clip and the line below the header. The line ends at 118 and the
// tabs start at 124, so a taller header would run into them.
constexpr int kHeaderHeight = 116;

// Paints from back to front: face, header gradient, rings, emblem, titles, then the edge lines.
// Tabs and system buttons cut their own backdrop out of this picture, so a change here shows in
// them too.
QImage drawBackground()
{
    QImage image = canvas(580, 435, colour::face);
    QPainter painter(&image);
    prepare(painter);

    QLinearGradient header(0, 0, 580, kHeaderHeight);
    header.setColorAt(0, colour::headerFrom);
    header.setColorAt(1, colour::headerTo);
    painter.fillRect(QRectF(0, 0, 580, kHeaderHeight), header);

    // Quiet radio rings behind the title, fading to the right.
    painter.save();
    // The rings are centred at y = 150, below the header, so without the clip their arcs would run
    // onto the face.
    painter.setClipRect(QRectF(0, 0, 580, kHeaderHeight));
    for (int ring = 1; ring <= 6; ++ring) {
        const qreal r = 26.0 * ring;
        // Alpha falls by 4 per ring, from 30 for the first to 10 for the sixth. It stays above
        // zero only up to ring 8, so more rings need a smaller step.
        painter.setPen(QPen(QColor(255, 255, 255, 34 - ring * 4), 2));
        // Angles are in sixteenths of a degree: from 40, sweeping 100, which centres the arc on
        // straight up.
        painter.drawArc(QRectF(470 - r, 150 - r, 2 * r, 2 * r), 40 * 16, 100 * 16);
    }
    painter.restore();

    const QRectF emblem(24, 30, 48, 48);
    drawTealBadge(painter, emblem, QColor(255, 255, 255, 90));
    drawWaves(painter, QPointF(emblem.center().x(), emblem.bottom() - 12), 24, 3, Qt::white, 3.2);

    drawFittedText(painter, QRectF(86, 30, 380, 30), QStringLiteral("Wireless LAN Monitor"), 25, true, Qt::white,
                   Qt::AlignLeft | Qt::AlignVCenter);
    drawFittedText(painter, QRectF(88, 60, 380, 20), QStringLiteral("Dual-band 802.11a/b/g adapter"), 13, false,
                   QColor(255, 255, 255, 200), Qt::AlignLeft | Qt::AlignVCenter);

    // The colour is rebuilt from its parts to give it an alpha of 140 without changing the shared
    // constant.
    painter.fillRect(QRectF(0, kHeaderHeight, 580, 2),
                     QColor(colour::tealLight.red(), colour::tealLight.green(), colour::tealLight.blue(), 140));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-unit offset centres the 1-unit line within a row of units instead of spreading it
    // across two.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 579, 429), 12, 12);
    return image;
}

// Takes an area in window units, while copy() counts pixels: at scale 2 a corner at (536, 6) is
// read from (1072, 12). Setting the ratio on the piece lets callers go on drawing in window units.
// The copy has its own pixels, so painting on it leaves the cached background alone.
QImage backgroundPart(const QRect &area)
{
    const int scale = pictureScale();
    QImage part = windowBackground().copy(QRect(area.topLeft() * scale, area.size() * scale));
    part.setDevicePixelRatio(scale);
    return part;
}

// A tab is painted over the piece of background at its own place in the window, so what shows
// around the rounded corners joins up with the surroundings. That holds only while `at` matches
// where the tab is displayed.
QImage drawTab(const wlan::skin::Entry &entry, const QString &word, QPoint at, bool selected)
{
    QImage image = backgroundPart(QRect(at, QSize(entry.width, entry.height)));
    QPainter painter(&image);
    prepare(painter);
    // Both shapes reach below the picture, so their lower rounded corners are cut off and the tab
    // seems to stand on the page. The unselected one starts 4 lower and is 1 narrower on each
    // side, which sets it back.
    const QRectF shape =
        selected ? QRectF(0, 0, entry.width, entry.height + 10) : QRectF(1, 4, entry.width - 2, entry.height + 10);
    // An unselected tab leaves its bottom row as background, which parts it from the page; a
    // selected one runs through to the edge.
    painter.setClipRect(QRectF(0, 0, entry.width, entry.height - (selected ? 0 : 1)));
    if (selected) {
        painter.fillPath(roundedRect(shape, 8), colour::paper);
        // The bar is inset by 10 at both ends to clear the corners of radius 8.
        painter.fillRect(QRectF(10, 0, entry.width - 20, 3), colour::teal);
        drawFittedText(painter, QRectF(6, 3, entry.width - 12, entry.height - 3), word, 13, true, colour::tealDark);
    } else {
        QLinearGradient fill(0, shape.top(), 0, entry.height);
        fill.setColorAt(0, QColor(0x7B, 0x80, 0xBE));
        fill.setColorAt(1, QColor(0x69, 0x6E, 0xAF));
        painter.fillPath(roundedRect(shape, 8), fill);
        drawFittedText(painter, QRectF(6, 5, entry.width - 12, entry.height - 5), word, 12, false,
                       QColor(0xEE, 0xF0, 0xFF));
    }
    return image;
}

enum class ButtonGlyph { Back, Next, Yes, No, Now, Later };

// The insets are chosen for the 12 by 12 box that drawMenuButton passes: the chevrons get 6 by 10,
// the check 12 by 8 and the cross 10 by 10. A much smaller box would turn them inside out.
void drawButtonGlyph(QPainter &painter, ButtonGlyph glyph, const QRectF &box)
{
    const QColor ink = Qt::white;
    switch (glyph) {
    case ButtonGlyph::Back:
        drawChevron(painter, box.adjusted(3, 1, -3, -1), ink, 2.4, false);
        break;
    case ButtonGlyph::Next:
        drawChevron(painter, box.adjusted(3, 1, -3, -1), ink, 2.4, true);
        break;
    case ButtonGlyph::Yes:
        drawCheck(painter, box.adjusted(0, 2, 0, -2), ink, 2.4);
        break;
    case ButtonGlyph::No:
        drawCross(painter, box.adjusted(1, 1, -1, -1), ink, 2.4);
        break;
    case ButtonGlyph::Now: {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // The triangle has its upright side 2 in from the left and its tip at the middle of the
        // right side.
        const QPointF play[] = {box.topLeft() + QPointF(2, 0), box.bottomLeft() + QPointF(2, 0),
                                QPointF(box.right(), box.center().y())};
        painter.drawPolygon(play, 3);
        painter.restore();
        break;
    }
    case ButtonGlyph::Later:
        painter.save();
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        // The circle is filled with the caller's brush. In drawMenuButton that is still the pill's
        // gradient, so the filling matches the pill behind it and the outline stands out.
        painter.drawEllipse(box);
        // The hands show three o'clock. With y growing downwards, the negative offset points up.
        painter.drawLine(box.center(), box.center() + QPointF(0, -box.height() * 0.32));
        painter.drawLine(box.center(), box.center() + QPointF(box.width() * 0.25, 0));
        painter.restore();
        break;
    }
}

// Both states share the same boxes for pill, glyph and word, so nothing shifts when the pointer
// enters; only the colours and the halo differ.
QImage drawMenuButton(const wlan::skin::Entry &entry, const QString &word, ButtonGlyph glyph, bool hover)
{
    QImage image = canvas(entry.width, entry.height, colour::face);
    QPainter painter(&image);
    prepare(painter);
    // The margins of 3 to 5 units leave room for the halo, whose 4-wide pen reaches 2 beyond the
    // pill.
    const QRectF pill(3, 3, entry.width - 7, entry.height - 8);
    // The halo comes first so that the pill's fill covers its inner half.
    if (hover) {
        painter.setPen(QPen(QColor(255, 255, 255, 70), 4));
        painter.drawRoundedRect(pill, 13, 13);
    }
    QLinearGradient fill(0, pill.top(), 0, pill.bottom());
    fill.setColorAt(0, hover ? QColor(0x6F, 0xD3, 0xD9) : colour::teal);
    fill.setColorAt(1, hover ? QColor(0x2B, 0x9A, 0xA8) : colour::tealDark);
    painter.setPen(QPen(hover ? QColor(255, 255, 255, 230) : QColor(0x17, 0x55, 0x62), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, 13, 13);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // The highlight stops 12 short of each end to keep clear of the rounded corners, and it must
    // follow the fill or be covered by it.
    painter.drawLine(QPointF(pill.left() + 12, pill.top() + 1.5), QPointF(pill.right() - 12, pill.top() + 1.5));

    // The glyph spans 13 to 25 from the pill's left edge and the word starts at 30. The word's box
    // is 38 narrower than the pill, which leaves 8 free on the right.
    drawButtonGlyph(painter, glyph, QRectF(pill.left() + 13, pill.center().y() - 6, 12, 12));
    drawFittedText(painter, QRectF(pill.left() + 30, pill.top(), pill.width() - 38, pill.height()), word, 13, true,
                   Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

enum class SysState { Closing, Normal, Hover };

// The button is laid over the background at (536, 6), and its translucent fills let that show
// through, so the picture only fits when displayed at that spot.
QImage drawSystemButton(const wlan::skin::Entry &entry, SysState state)
{
    QImage image = backgroundPart(QRect(536, 6, entry.width, entry.height));
    QPainter painter(&image);
    prepare(painter);
    const QRectF circle(2, 2, entry.width - 4, entry.height - 4);
    const QColor fill = state == SysState::Hover     ? colour::tealLight
                        : state == SysState::Closing ? QColor(120, 124, 150, 160)
                                                     : QColor(255, 255, 255, 50);
    painter.setPen(QPen(QColor(255, 255, 255, state == SysState::Closing ? 90 : 170), 1.2));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    const QPointF c = circle.center();
    // Closing shows a dim cross; Normal and Hover share a white bar, 10 long and 3 below the
    // centre, and differ only in the fill.
    if (state == SysState::Closing) {
        drawCross(painter, QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9), QColor(255, 255, 255, 170), 2);
    } else {
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(c.x() - 5, c.y() + 3), QPointF(c.x() + 5, c.y() + 3));
    }
    return image;
}

// Titles laid over the Link page's title band, whose row 9 they start at.
QImage drawBandTitle(const wlan::skin::Entry &entry, const QString &text)
{
    QImage image = canvas(entry.width, entry.height);
    QPainter painter(&image);
    prepare(painter);
    fillPageBand(painter, QRectF(0, 0, entry.width, entry.height), 9);
    drawFittedText(painter, QRectF(0, 0, entry.width, entry.height), text, 14, true, colour::ink);
    return image;
}

// The line under the animation: a status dot and the words, centred on white.
QImage drawAnimationTitle(const wlan::skin::Entry &entry, const QString &text, const QColor &tone)
{
    QImage image = canvas(entry.width, entry.height, colour::paper);
    QPainter painter(&image);
    prepare(painter);
    QFont font = skinFont(14, true);
    // The font shrinks a pixel at a time until the words fit beside the 16 units kept for the dot
    // and its gap.
    while (QFontMetricsF(font).horizontalAdvance(text) + 16 > entry.width)
        font.setPixelSize(font.pixelSize() - 1);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // Dot, gap and words are centred as one group. With a width of 300 and words of 184, left is
    // 50: the dot is centred at 55 and the words run from 66 to 250, leaving 50 on either side.
    const qreal left = (entry.width - textWidth - 16) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone);
    painter.drawEllipse(QPointF(left + 5, entry.height / 2.0), 4.5, 4.5);
    painter.setFont(font);
    // darker(135) brings the brightness down to about 74 percent, so the words are a deeper shade
    // of the dot.
    painter.setPen(tone.darker(135));
    painter.drawText(QRectF(left + 16, 0, textWidth + 2, entry.height), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

QImage drawSaveTip(const wlan::skin::Entry &entry)
{
    QImage image = canvas(entry.width, entry.height, colour::face);
    QPainter painter(&image);
    prepare(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::warn);
    painter.drawEllipse(QPointF(5, 6.5), 3.5, 3.5);
    drawFittedText(painter, QRectF(12, 0, entry.width - 12, entry.height), drawnWords("1028"), 11, true, Qt::white,
                   Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

} // namespace

// The background is painted once per picture scale and then kept. The returned reference stays
// valid when other scales are added, because std::map does not move its elements and nothing is
// erased here. The map has no lock, so calls must not overlap between threads.
const QImage &windowBackground()
{
    static std::map<int, QImage> backgrounds; // by picture scale
    // A scale seen for the first time gets a null image from operator[], which is what triggers
    // the painting.
    QImage &background = backgrounds[pictureScale()];
    if (background.isNull())
        background = drawBackground();
    return background;
}

void addFacePainters(PainterMap &painters)
{
    painters["1001"] = [](const wlan::skin::Entry &) { return windowBackground(); };

    struct Tab {
        const char *selected, *unselected;
        QPoint at;
    };
    for (const Tab &tab :
         {Tab{"1081", "1082", {10, 124}}, Tab{"1083", "1084", {129, 124}}, Tab{"1085", "1086", {250, 124}}}) {
        painters[tab.selected] = [tab](const auto &e) { return drawTab(e, drawnWords(tab.selected), tab.at, true); };
        painters[tab.unselected] = [tab](const auto &e) {
            return drawTab(e, drawnWords(tab.unselected), tab.at, false);
        };
    }

    struct Button {
        const char *normal, *hover;
        ButtonGlyph glyph;
    };
    for (const Button &button : {Button{"1032", "1033", ButtonGlyph::Back}, Button{"1035", "1036", ButtonGlyph::Next},
                                 Button{"1041", "1042", ButtonGlyph::No}, Button{"1044", "1045", ButtonGlyph::Yes},
                                 Button{"1046", "1047", ButtonGlyph::No}, Button{"1050", "1051", ButtonGlyph::Now},
                                 Button{"1053", "1054", ButtonGlyph::Later}}) {
        painters[button.normal] = [button](const auto &e) {
            return drawMenuButton(e, drawnWords(button.normal), button.glyph, false);
        };
        painters[button.hover] = [button](const auto &e) {
            return drawMenuButton(e, drawnWords(button.hover), button.glyph, true);
        };
    }

    painters["1091"] = [](const auto &e) { return drawSystemButton(e, SysState::Closing); };
    painters["1093"] = [](const auto &e) { return drawSystemButton(e, SysState::Normal); };
    painters["1095"] = [](const auto &e) { return drawSystemButton(e, SysState::Hover); };

    for (const char *name : {"1005", "1006"})
        painters[name] = [name](const auto &e) { return drawBandTitle(e, drawnWords(name)); };

    struct Title {
        const char *name;
        QColor tone;
    };
    for (const Title &title : {Title{"1007", colour::bad}, Title{"1019", colour::bad}, Title{"1016", colour::warn},
                               Title{"1008", colour::teal}, Title{"1017", colour::warn}, Title{"1009", colour::good}}) {
        painters[title.name] = [title](const auto &e) {
            return drawAnimationTitle(e, drawnWords(title.name), title.tone);
        };
    }
    painters["1028"] = drawSaveTip;
}

} // namespace skingen
