#include "style.h"

#include "skin_words.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QtMath>

namespace skingen {

QFont skinFont(qreal pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

namespace {
// Shared by all later canvas calls; changing it leaves images that already exist as they are.
int currentScale = 1;
} // namespace

void setPictureScale(int scale) { currentScale = scale; }

int pictureScale() { return currentScale; }

QImage canvas(int width, int height, const QColor &fill)
{
    // At scale 2 a 580x435 picture gets 1160x870 pixels, and the ratio set next lets painters keep
    // using 580x435 coordinates.
    QImage image(width * currentScale, height * currentScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(currentScale);
    image.fill(fill);
    return image;
}

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawFittedText(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize, bool bold,
                    const QColor &colour, Qt::Alignment align)
{
    QFont font = skinFont(pixelSize, bold);
    // Shrinks one pixel at a time and stops at 7, so a very long text can still be wider than its
    // box.
    while (font.pixelSize() > 7 && QFontMetricsF(font).horizontalAdvance(text) > box.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, align | Qt::TextSingleLine, text);
}

void drawRowCaption(QPainter &painter, qreal right, qreal top, const QString &text)
{
    drawFittedText(painter, QRectF(right - 96, top, 96, 14), text, 11, true, colour::inkSoft,
                   Qt::AlignRight | Qt::AlignVCenter);
}

QColor pageBandColour(int y)
{
    // Row 0 gives bandFrom and row 33 gives bandTo; rows outside are clamped. At row 11, t is 1/3
    // and red goes from 232 to 224.
    const qreal t = qBound(0.0, qreal(y) / (kPageBandHeight - 1), 1.0);
    auto mix = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(mix(colour::bandFrom.red(), colour::bandTo.red()),
                  mix(colour::bandFrom.green(), colour::bandTo.green()),
                  mix(colour::bandFrom.blue(), colour::bandTo.blue()));
}

void fillPageBand(QPainter &painter, const QRectF &rect, int bandTop)
{
    // One strip per row keeps the colours equal to pageBandColour. A picture lying 5 rows down the
    // band passes 5 as bandTop to continue the gradient without a seam.
    for (int row = 0; row < qCeil(rect.height()); ++row)
        painter.fillRect(QRectF(rect.left(), rect.top() + row, rect.width(), 1), pageBandColour(bandTop + row));
}

QImage pagePanel(int width, int height, const QString &title, const QString &subtitle)
{
    QImage image = canvas(width, height, colour::face);
    QPainter painter(&image);
    prepare(painter);

    // The selected tab joins the panel at its top left, so that corner stays square.
    QPainterPath panel = roundedRect(QRectF(0, 0, width, height), 9);
    // The 20x20 square covers the whole 9-pixel curve at the top left; the other three corners
    // stay rounded.
    panel = panel.united(QPainterPath([&] {
        QPainterPath corner;
        corner.addRect(0, 0, 20, 20);
        return corner;
    }()));
    painter.fillPath(panel, colour::paper);

    painter.save();
    // Without the clip the band would fill the rounded top right corner, where the face colour has
    // to show.
    painter.setClipPath(panel);
    fillPageBand(painter, QRectF(0, 0, width, kPageBandHeight), 0);
    painter.fillRect(QRectF(0, kPageBandHeight, width, 1), colour::rule);
    painter.restore();

    if (!title.isEmpty()) {
        painter.fillRect(QRectF(14, 9, 4, 16), colour::teal);
        drawFittedText(painter, QRectF(24, 5, width / 2.0, 24), title, 14, true, colour::ink,
                       Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (!subtitle.isEmpty())
        drawFittedText(painter, QRectF(width / 2.0, 5, width / 2.0 - 14, 24), subtitle, 11, false, colour::inkSoft,
                       Qt::AlignRight | Qt::AlignVCenter);
    return image;
}

void drawFieldWell(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setPen(QPen(colour::rule, 1));
    painter.setBrush(colour::paper);
    // The half pixel centres the 1-pixel pen on a pixel column: for a left edge at 10 the border
    // runs from 7 to 8 and stays sharp.
    painter.drawRoundedRect(rect.adjusted(-2.5, -2.5, 2.5, 2.5), 4, 4);
    painter.restore();
}

void drawTealBadge(QPainter &painter, const QRectF &rect, const QColor &borderColour)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0, colour::tealLight);
    fill.setColorAt(1, colour::tealDark);
    painter.save();
    painter.setPen(QPen(borderColour, 1.2));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 12, 12);
    painter.restore();
}

void drawCard(QPainter &painter, const QRectF &rect, const QString &heading)
{
    // The heading text changes the font and pen as well, so the whole painter state is saved and
    // given back to the caller.
    painter.save();
    painter.setPen(QPen(QColor(0xDC, 0xEC, 0xF0), 1));
    painter.setBrush(colour::paperTint);
    painter.drawRoundedRect(rect, 7, 7);
    if (!heading.isEmpty()) {
        drawFittedText(painter, QRectF(rect.left() + 10, rect.top() + 4, rect.width() - 20, 16), heading, 11, true,
                       colour::tealDark, Qt::AlignLeft | Qt::AlignVCenter);
        painter.fillRect(QRectF(rect.left() + 10, rect.top() + 21, rect.width() - 20, 1), colour::rule);
    }
    painter.restore();
}

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const wlan::skin::PictureWords &Drawn(std::string_view picture)
{
    const wlan::skin::PictureWords *drawn = wlan::skin::WordsOf(picture);
    if (!drawn)
        qFatal("no words for the picture %s", std::string(picture).c_str());
    return *drawn;
}

} // namespace

QString drawnWords(std::string_view picture) { return Text(Drawn(picture).words); }

QString drawnDetail(std::string_view picture) { return Text(Drawn(picture).detail); }

QString drawnCaption(std::string_view control, std::string_view window)
{
    const std::string_view caption = wlan::skin::CaptionOf(control, window);
    if (caption.empty())
        qFatal("no caption for the control %s", std::string(control).c_str());
    return Text(caption);
}

} // namespace skingen
