// The five connection-state animations, as strips of frames side by side.
#include <QtMath>

#include "glyphs.h"
#include "painters.h"
#include "style.h"

namespace skingen {
namespace {

constexpr qreal kDeviceY = 50; // centre line of the devices in a frame

enum class Peer { AccessPoint, Computer };

// Two-hop scenes draw the access point as found without reading peerFound, and one-hop scenes do
// not read internet.
struct Scene {
    bool twoHops; // computer, access point, Internet; else computer and one peer
    Peer peer;
    bool peerFound; // the peer (access point or second computer) answers
    bool internet;  // second hop reached (two-hop scenes)
};

const QColor kMuted(0xC3, 0xC9, 0xD4);

// The laptop reaches 24 to either side of the centre. Links start 30 away from it, which leaves a
// small gap.
void drawComputer(QPainter &painter, QPointF centre, bool lit)
{
    drawLaptop(painter, QRectF(centre.x() - 24, centre.y() - 18, 48, 36), lit ? colour::tealDark : kMuted,
               lit ? colour::tealLight : QColor(0xE6, 0xEA, 0xF0));
}

// Captions are 110 wide and the closest devices stand 120 apart, so neighbouring captions do not
// touch.
void drawCaptionUnder(QPainter &painter, QPointF centre, const QString &text, bool lit)
{
    drawFittedText(painter, QRectF(centre.x() - 55, centre.y() + 26, 110, 16), text, 11, lit,
                   lit ? colour::ink : colour::inkSoft);
}

// Packets travelling along a link, `phase` 0..1 their place; `both` adds answers coming back.
void drawTraffic(QPainter &painter, QPointF from, QPointF to, qreal phase, bool both)
{
    painter.save();
    painter.setPen(QPen(colour::rule, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(Qt::NoPen);
    for (int packet = 0; packet < 2; ++packet) {
        // The two packets keep half a link between them: at phase 0.75 they stand at 0.75 and, as
        // 1.25 wraps, at 0.25. The wrap also lets the animation repeat without a jump.
        const qreal t = std::fmod(phase + packet * 0.5, 1.0);
        painter.setBrush(colour::teal);
        painter.drawEllipse(from + (to - from) * t, 4, 4);
        if (both) {
            painter.setBrush(colour::good);
            // Answers use the same t but measure it from the far end, so they run against the
            // packets.
            painter.drawEllipse(to + (from - to) * t, 3.2, 3.2);
        }
    }
    painter.restore();
}

void drawBrokenLink(QPainter &painter, QPointF from, QPointF to, qreal phase)
{
    painter.save();
    painter.setPen(QPen(kMuted, 2.5, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(from, to);
    const QPointF middle = (from + to) / 2;
    // The cross pulses once per strip: its alpha is 255 at phase 0, falls to 120 at phase 0.5 and
    // rises again.
    const int alpha = 120 + qRound(135 * (0.5 + 0.5 * std::cos(phase * 2 * M_PI)));
    painter.setPen(Qt::NoPen);
    // The disc in the paper colour hides the dashes behind the cross, so it has to be drawn
    // between the two.
    painter.setBrush(colour::paper);
    painter.drawEllipse(middle, 11, 11);
    QColor cross = colour::bad;
    cross.setAlpha(alpha);
    drawCross(painter, QRectF(middle - QPointF(6, 6), QSizeF(12, 12)), cross, 3);
    painter.restore();
}

// Rings spreading from a computer that is looking for its peer.
void drawSearchRings(QPainter &painter, QPointF origin, qreal phase)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 3; ++ring) {
        // The rings run a third of a cycle apart. Each grows from radius 18 to 108 while its alpha
        // falls from 200 to 0, so it has faded out when it wraps back to the start.
        const qreal t = std::fmod(phase + ring / 3.0, 1.0);
        const qreal r = 18 + 90 * t;
        painter.setPen(
            QPen(QColor(colour::teal.red(), colour::teal.green(), colour::teal.blue(), qRound(200 * (1 - t))), 2.5));
        // Qt counts arc angles in sixteenths of a degree from three o'clock. Starting at -35 and
        // sweeping 70 degrees opens the arc to the right, where the peer stands.
        painter.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), -35 * 16, 70 * 16);
    }
    painter.restore();
}

// A found access point blinks three times per strip, as phase * 3 wraps at each third and its
// first half shows the good colour. A peer that is not found is muted and gets a question mark.
void drawPeer(QPainter &painter, QPointF centre, Peer peer, bool found, qreal phase)
{
    if (peer == Peer::Computer) {
        drawComputer(painter, centre, found);
    } else {
        const QColor light = found ? (std::fmod(phase * 3, 1.0) < 0.5 ? colour::good : colour::tealLight) : kMuted;
        drawAccessPoint(painter, QRectF(centre.x() - 22, centre.y() - 24, 44, 44), found ? colour::tealDark : kMuted,
                        light);
    }
    if (!found) {
        // One full sine wave over the strip moves the mark 3 units up and down and ends where it
        // began.
        const qreal bob = 3 * std::sin(phase * 2 * M_PI);
        drawFittedText(painter, QRectF(centre.x() + 10, centre.y() - 34 + bob, 24, 24), QStringLiteral("?"), 20, true,
                       colour::warn);
    }
}

// Draws one moment of a scene; phase alone sets all movement. The fixed device positions, 55, 175
// and 295 or 85 and 265, lie evenly about x = 175, so they suit a frame about 350 wide.
QImage drawFrame(const wlan::skin::Entry &entry, const Scene &scene, qreal phase)
{
    QImage frame = canvas(entry.width, entry.height, colour::paper);
    QPainter painter(&frame);
    prepare(painter);
    const QString peerName =
        scene.peer == Peer::AccessPoint ? QStringLiteral("Access point") : QStringLiteral("Other computer");
    if (scene.twoHops) {
        const QPointF computer(55, kDeviceY), hub(175, kDeviceY), world(295, kDeviceY);
        // The link to the access point is intact in every two-hop scene; only the second link
        // depends on internet.
        drawTraffic(painter, computer + QPointF(30, 0), hub - QPointF(28, 0), phase, false);
        if (scene.internet)
            drawTraffic(painter, hub + QPointF(28, 0), world - QPointF(28, 0), phase, true);
        else
            drawBrokenLink(painter, hub + QPointF(28, 0), world - QPointF(28, 0), phase);
        drawComputer(painter, computer, true);
        drawPeer(painter, hub, Peer::AccessPoint, true, phase);
        drawGlobe(painter, world, 22, scene.internet ? colour::teal : kMuted, phase);
        drawCaptionUnder(painter, computer, QStringLiteral("This computer"), true);
        drawCaptionUnder(painter, hub, peerName, true);
        drawCaptionUnder(painter, world, QStringLiteral("Internet"), scene.internet);
        return frame;
    }
    const QPointF computer(85, kDeviceY), peer(265, kDeviceY);
    if (scene.peerFound) {
        drawTraffic(painter, computer + QPointF(30, 0), peer - QPointF(30, 0), phase, true);
    } else {
        painter.setPen(QPen(kMuted, 2.5, Qt::DashLine, Qt::RoundCap));
        painter.drawLine(computer + QPointF(30, 0), peer - QPointF(30, 0));
        drawSearchRings(painter, computer + QPointF(12, 0), phase);
    }
    drawComputer(painter, computer, true);
    drawPeer(painter, peer, scene.peer, scene.peerFound, phase);
    drawCaptionUnder(painter, computer, QStringLiteral("This computer"), true);
    drawCaptionUnder(painter, peer, peerName, scene.peerFound);
    return frame;
}

// Frame index gets phase index / frames, so ten frames run from 0 to 0.9. Phase 1 would repeat the
// first picture and make the loop stutter. The qreal cast matters, since integer division would
// give 0 for every frame.
QImage drawStrip(const wlan::skin::Entry &entry, const Scene &scene)
{
    QImage strip = canvas(entry.width * entry.frames, entry.height, colour::paper);
    QPainter painter(&strip);
    for (int index = 0; index < entry.frames; ++index)
        painter.drawImage(index * entry.width, 0, drawFrame(entry, scene, qreal(index) / entry.frames));
    return strip;
}

} // namespace

void addAnimationPainters(PainterMap &painters)
{
    const std::pair<const char *, Scene> scenes[] = {
        {"Img_MissAP", {false, Peer::AccessPoint, false, false}},
        {"Img_AdHocMiss", {false, Peer::Computer, false, false}},
        {"Img_Adhoc", {false, Peer::Computer, true, false}},
        {"Img_MissInternet", {true, Peer::AccessPoint, true, false}},
        {"Img_Infrastrcture", {true, Peer::AccessPoint, true, true}},
    };
    for (const auto &[name, scene] : scenes)
        painters[name] = [scene = scene](const auto &e) { return drawStrip(e, scene); };
}

} // namespace skingen
