// Icons and the small pictures beside controls.
#include <QLinearGradient>
#include <QPainterPath>

#include "glyphs.h"
#include "painters.h"
#include "style.h"

namespace skingen {
namespace {

// The state picks the disc's colour; Disabled also adds a bar across the picture.
enum class TrayState { LinkUp, Scanning, Disabled };

// Nearly every measure is a fraction of the entry's width, which lets the same code serve the tray
// sizes and the larger theme icons. The height is used just for the canvas, so the entry should be
// square.
QImage trayIcon(const wlan::skin::Entry &entry, TrayState state)
{
    const qreal s = entry.width;
    QImage image = canvas(entry.width, entry.height);
    QPainter painter(&image);
    prepare(painter);
    const QColor fill = state == TrayState::LinkUp     ? colour::teal
                        : state == TrayState::Scanning ? colour::warn
                                                       : colour::idle;
    painter.setPen(QPen(fill.darker(150), s / 16.0));
    painter.setBrush(fill);
    // At 16 pixels the outline is 1 pixel wide, and the half-pixel inset keeps all of it within
    // the image.
    painter.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    drawWaves(painter, QPointF(s / 2, s * 0.74), s * 0.5, 2, Qt::white, s * 0.12);
    // The bar is painted last so that it crosses over the waves.
    if (state == TrayState::Disabled) {
        painter.setPen(QPen(colour::bad, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
    }
    return image;
}

// Survey list pictures: index = base (0 access point, 6 ad hoc) + 3 with WEP + mark;
// 12..14 an access point with WPA2/WPA3: a closed green lock with a shield behind it.
QImage listIcon(const wlan::skin::Entry &entry, int index)
{
    const bool wpa = index >= 12;
    const bool adhoc = index >= 6 && !wpa;
    const bool wep = index % 6 >= 3 && !wpa;
    const int mark = index % 3; // 0 plain, 1 red cross, 2 blue ring
    QImage image = canvas(entry.width, entry.height);
    QPainter painter(&image);
    prepare(painter);
    if (adhoc)
        drawLaptop(painter, QRectF(0, 4, 13, 10), colour::tealDark, colour::tealLight);
    else
        drawAccessPoint(painter, QRectF(0, 2, 12, 13), colour::tealDark, colour::tealLight);
    if (wep)
        drawPadlock(painter, QRectF(10, 8, 6, 8), QColor(0xC9, 0x8A, 0x1C));
    if (wpa) {
        QPainterPath shield;
        shield.moveTo(12.5, 6.5);
        shield.lineTo(16, 7.6);
        shield.lineTo(16, 11.5);
        shield.quadTo(16, 15, 12.5, 16);
        shield.quadTo(9, 15, 9, 11.5);
        shield.lineTo(9, 7.6);
        shield.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1E, 0x7A, 0x46));
        painter.drawPath(shield);
        drawPadlock(painter, QRectF(10.5, 8.5, 4, 5.5), Qt::white);
    }
    if (mark == 1)
        drawCross(painter, QRectF(10, 1, 5, 5), colour::bad, 1.8);
    if (mark == 2) {
        painter.setPen(QPen(QColor(0x2F, 0x6F, 0xD6), 1.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(9.5, 0.5, 6, 6));
    }
    return image;
}

// Band logo on the window's right column: a badge with the band and its standards.
QImage bandLogo(const wlan::skin::Entry &entry, const QString &band, const QString &standards)
{
    QImage image = canvas(entry.width, entry.height, colour::face);
    QPainter painter(&image);
    prepare(painter);
    const QRectF badge(4, 6, 122, 71); // the window ends 2 pixels before the logo does
    drawTealBadge(painter, badge, QColor(255, 255, 255, 120));
    // The waves are translucent and sit in the badge's lower right corner. The standards line
    // below gives up 44 pixels of width, where the band line gives up 20, to stay clear of them.
    drawWaves(painter, QPointF(badge.right() - 18, badge.bottom() - 10), 16, 2, QColor(255, 255, 255, 150), 2.2);
    drawFittedText(painter, QRectF(badge.left() + 10, badge.top() + 8, badge.width() - 20, 34), band, 22, true,
                   Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    drawFittedText(painter, QRectF(badge.left() + 10, badge.top() + 44, badge.width() - 44, 18), standards, 11, false,
                   QColor(255, 255, 255, 225), Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage cardPicture(const wlan::skin::Entry &entry, bool active)
{
    QImage image = canvas(entry.width, entry.height, colour::face);
    QPainter painter(&image);
    prepare(painter);
    const QRectF card(18, 42, 76, 52);
    if (active)
        drawWaves(painter, QPointF(card.center().x(), card.top() - 4), 30, 3, colour::tealLight, 3);
    QLinearGradient body(card.topLeft(), card.bottomLeft());
    body.setColorAt(0, active ? QColor(0xF4, 0xFA, 0xFB) : QColor(0xC9, 0xCD, 0xDA));
    body.setColorAt(1, active ? QColor(0xCF, 0xE7, 0xEE) : QColor(0xA7, 0xAC, 0xBE));
    painter.setPen(QPen(active ? colour::tealDark : QColor(0x6E, 0x73, 0x8C), 1.5));
    painter.setBrush(body);
    painter.drawRoundedRect(card, 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(active ? colour::teal : QColor(0x8A, 0x8F, 0xA6));
    painter.drawRoundedRect(QRectF(card.left() + 8, card.top() + 10, card.width() - 30, 8), 3, 3);
    painter.drawRoundedRect(QRectF(card.left() + 8, card.top() + 24, card.width() - 44, 6), 3, 3);
    painter.setBrush(active ? colour::good : QColor(0x7C, 0x80, 0x94));
    painter.drawEllipse(QPointF(card.right() - 12, card.bottom() - 12), 4.5, 4.5);
    drawFittedText(painter, QRectF(0, 100, entry.width, 18), drawnWords(active ? "1029" : "1027"), 12, true,
                   QColor(255, 255, 255, active ? 240 : 170));
    return image;
}

QImage searchPicture(const wlan::skin::Entry &entry)
{
    QImage image = canvas(entry.width, entry.height, colour::paper);
    QPainter painter(&image);
    prepare(painter);
    const QRectF pill(1, 4, entry.width - 2, entry.height - 8);
    QLinearGradient fill(0, pill.top(), 0, pill.bottom());
    fill.setColorAt(0, colour::teal);
    fill.setColorAt(1, colour::tealDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, 16, 16);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(12, 12, 11, 11));
    painter.drawLine(QPointF(21.5, 21.5), QPointF(27, 27));
    drawFittedText(painter, QRectF(32, pill.top(), entry.width - 38, pill.height()), drawnWords("Img_Search"), 13, true,
                   Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

// This is the filled bar. It uses the same drawLevelSegments as the pale troughs on the Link page,
// which keeps the segments of both at one pitch.
QImage levelBar(const wlan::skin::Entry &entry, const QColor &from, const QColor &to)
{
    QImage image = canvas(entry.width, entry.height, colour::paperTint);
    QPainter painter(&image);
    prepare(painter);
    drawLevelSegments(painter, QPointF(0, 0), entry.height, [&](int segment) {
        // Dividing by one less than the segment count makes the first segment exactly `from` and
        // the last exactly `to`; segment 3 gets a third of the way. The cast avoids integer
        // division, which would give 0 for all but the last. Alpha is not blended, so the segments
        // come out opaque.
        const qreal t = segment / qreal(kBarSegments - 1);
        return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                from.greenF() + (to.greenF() - from.greenF()) * t,
                                from.blueF() + (to.blueF() - from.blueF()) * t);
    });
    return image;
}

using GlyphFn = std::function<void(QPainter &, const QRectF &)>;

// A choice picture beside a radio button: a glyph, a strong line and an optional note.
QImage choicePicture(const wlan::skin::Entry &entry, const GlyphFn &glyph, const QString &text, const QString &note)
{
    QImage image = canvas(entry.width, entry.height, colour::paper);
    QPainter painter(&image);
    prepare(painter);
    // The glyph is a square with a margin of 3 pixels, and the text starts 7 pixels after it. An
    // entry 30 pixels high gives a 24-pixel glyph ending at x 27 and text from x 34.
    const qreal g = entry.height - 6;
    glyph(painter, QRectF(3, 3, g, g));
    const qreal left = g + 10;
    // Without a note the strong line has the full height and is centred on it; with one, the two
    // lines share the height in halves.
    if (note.isEmpty()) {
        drawFittedText(painter, QRectF(left, 0, entry.width - left, entry.height), text, 12, true, colour::ink,
                       Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        drawFittedText(painter, QRectF(left, 1, entry.width - left, entry.height / 2.0), text, 12, true, colour::ink,
                       Qt::AlignLeft | Qt::AlignVCenter);
        drawFittedText(painter, QRectF(left, entry.height / 2.0, entry.width - left, entry.height / 2.0 - 1), note, 10,
                       false, colour::inkSoft, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return image;
}

// Returns a drawing function for choicePicture. The letters are captured by value because the
// argument is gone by the time the function may run.
GlyphFn bandGlyph(const QString &letters)
{
    return [letters](QPainter &painter, const QRectF &box) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour::teal);
        painter.drawRoundedRect(box, 6, 6);
        // The painter is restored before the text is drawn, so the missing outline pen does not
        // carry over to the letters.
        painter.restore();
        drawFittedText(painter, box.adjusted(2, 0, -2, 0), letters, 11, true, Qt::white);
    };
}

// The pictures for the WEP prompt's two buttons: a green check to accept, a red cross to cancel,
// on a canvas with no background given.
QImage wepGlyph(const wlan::skin::Entry &entry, bool ok)
{
    QImage image = canvas(entry.width, entry.height);
    QPainter painter(&image);
    prepare(painter);
    if (ok)
        drawCheck(painter, QRectF(2, 3, 12, 10), colour::good, 2.6);
    else
        drawCross(painter, QRectF(3.5, 3.5, 9, 9), colour::bad, 2.6);
    return image;
}

} // namespace

void addIconPainters(PainterMap &painters)
{
    for (const char *suffix : {"", "_32"}) {
        painters[std::string("ICO00") + suffix] = [](const auto &e) { return trayIcon(e, TrayState::LinkUp); };
        painters[std::string("ICO01") + suffix] = [](const auto &e) { return trayIcon(e, TrayState::Scanning); };
        painters[std::string("ICO02") + suffix] = [](const auto &e) { return trayIcon(e, TrayState::Disabled); };
    }
    for (int index = 0; index < 15; ++index)
        painters["ImgLst_OpratingMode_" + std::to_string(index)] = [index](const auto &e) {
            return listIcon(e, index);
        };

    for (const char *logo : {"1022", "1023", "1024"})
        painters[logo] = [logo](const auto &e) { return bandLogo(e, drawnWords(logo), drawnDetail(logo)); };
    painters["1027"] = [](const auto &e) { return cardPicture(e, false); };
    painters["1029"] = [](const auto &e) { return cardPicture(e, true); };
    painters["Img_Search"] = searchPicture;
    painters["Status_Img_SignalStreng"] = [](const auto &e) { return levelBar(e, colour::warn, colour::good); };
    painters["Status_Img_LinkQuality"] = [](const auto &e) { return levelBar(e, colour::tealLight, colour::tealDark); };

    struct Band {
        const char *picture, *glyph;
    };
    for (const Band &band :
         {Band{"Img_NetworkType_AB", "a/g"}, Band{"Img_NetworkType_A", "a"}, Band{"Img_NetworkType_B", "b/g"}})
        painters[band.picture] = [band](const auto &e) {
            return choicePicture(e, bandGlyph(QString::fromLatin1(band.glyph)), drawnWords(band.picture),
                                 drawnDetail(band.picture));
        };
    painters["Img_InfrastructureMode"] = [](const auto &e) {
        return choicePicture(
            e, [](QPainter &p, const QRectF &box) { drawAccessPoint(p, box, colour::tealDark, colour::tealLight); },
            drawnWords("Img_InfrastructureMode"), {});
    };
    painters["Img_AdhocMode"] = [](const auto &e) {
        return choicePicture(
            e, [](QPainter &p, const QRectF &box) { drawLaptop(p, box, colour::tealDark, colour::tealLight); },
            drawnWords("Img_AdhocMode"), {});
    };
    painters["Img_DHCP"] = [](const auto &e) {
        return choicePicture(e, bandGlyph(QStringLiteral("A")), drawnWords("Img_DHCP"), {});
    };
    painters["Img_StaticIP"] = [](const auto &e) {
        return choicePicture(e, bandGlyph(QStringLiteral("IP")), drawnWords("Img_StaticIP"), {});
    };
    painters["WEP_OKBtn"] = [](const auto &e) { return wepGlyph(e, true); };
    painters["WEP_CancelBtn"] = [](const auto &e) { return wepGlyph(e, false); };
}

} // namespace skingen
