// Page pictures: the face of each tab and wizard page with the captions of its controls.
// Positions are those of the controls over the picture, less the picture's own place
// on the window (9, 152).
#include <QLinearGradient>

#include "glyphs.h"
#include "painters.h"
#include "style.h"

namespace skingen {
namespace {

// The page picture's top left corner in window coordinates. The helpers below subtract it, so the
// numbers in the page functions can be compared directly with the positions of the controls.
constexpr QPoint kPageOrigin(9, 152);

// Turns a window position into one on the picture: (156, 196) becomes (147, 44).
QPointF onPage(qreal clientX, qreal clientY) { return QPointF(clientX, clientY) - QPointF(kPageOrigin); }

struct Caption {
    qreal clientX; // left of the control the caption belongs to
    qreal clientY;
    const char *control;
};

void drawCaptionsBeside(QPainter &painter, std::initializer_list<Caption> captions)
{
    for (const Caption &caption : captions) {
        const QPointF at = onPage(caption.clientX, caption.clientY);
        drawRowCaption(painter, at.x() - 6, at.y(), drawnCaption(caption.control) + ':');
    }
}

// Takes the position in window coordinates and shifts it; the size passes through unchanged.
void drawWell(QPainter &painter, qreal clientX, qreal clientY, qreal width, qreal height)
{
    drawFieldWell(painter, QRectF(onPage(clientX, clientY), QSizeF(width, height)));
}

// Text starts at the top left and wraps between words at the box's width. Unlike most helpers here
// it expects `box` in picture coordinates, so callers apply onPage first.
void drawParagraph(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize = 11,
                   const QColor &colour = colour::inkSoft)
{
    painter.save();
    painter.setFont(skinFont(pixelSize));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.restore();
}

// A hint card with a round "i" mark, for the free side of a wizard page.
void drawHint(QPainter &painter, const QRectF &box, const QString &text)
{
    // The card comes first because the mark and the text lie on top of it.
    drawCard(painter, box);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::teal);
    painter.drawEllipse(QRectF(box.left() + 9, box.top() + 9, 16, 16));
    painter.restore();
    drawFittedText(painter, QRectF(box.left() + 9, box.top() + 9, 16, 16), QStringLiteral("i"), 12, true, Qt::white);
    // The text begins 31 pixels down: 9 of margin, 16 for the mark and 6 of space. In a card 112
    // pixels wide the lines have 94 pixels.
    drawParagraph(painter, box.adjusted(9, 31, -9, -8), text, 11);
}

// The page gets no title. It carries the strip with the empty level bars; the rows of status
// captions are drawn by detailPanel as a separate picture.
QImage linkPage(const wlan::skin::Entry &entry)
{
    QImage image = pagePanel(entry.width, entry.height, {});
    QPainter painter(&image);
    prepare(painter);
    // The level bars' troughs: the bars (signal at x 130, quality at x 313) cover them from the left.
    const QRectF strip(onPage(20, 354), QSizeF(406, 27));
    drawCard(painter, strip);
    // The troughs are 13 pixels high in a strip of 27, with 7 above and below. Their x positions
    // and segment pitch must match those of the level bars, or the pale segments would show beside
    // the coloured ones.
    for (qreal clientX : {130.0, 313.0})
        drawLevelSegments(painter, onPage(clientX, 361), 13, [](int) { return QColor(0xE1, 0xE8, 0xEE); });
    return image;
}

// A tab page with a list on the left and the selected row's details on the right;
// rectangles are in window coordinates.
struct ListPage {
    // The pages fill this struct by position in a braced list, so a change in the order of the
    // members has to be made in each of those lists too.
    const char *title, *subtitle;
    QRectF listCard;
    const char *listHeading;
    QRectF list;
    QRectF detailCard;
    const char *detailHeading;
};

// Builds the part that the survey and profile pages share. The painter ends when this function
// returns, so a caller that adds more opens a new one on the returned image.
QImage listPage(const wlan::skin::Entry &entry, const ListPage &page, std::initializer_list<Caption> details)
{
    QImage image =
        pagePanel(entry.width, entry.height, QString::fromUtf8(page.title), QString::fromUtf8(page.subtitle));
    QPainter painter(&image);
    prepare(painter);
    // Moves a copy of the rectangle by the page's origin and keeps its size.
    const auto onPageRect = [](const QRectF &r) { return r.translated(-QPointF(kPageOrigin)); };
    drawCard(painter, onPageRect(page.listCard), QString::fromUtf8(page.listHeading));
    // The well follows its card because it lies inside it: on the survey page the list spans x 40
    // to 219 within a card from 28 to 231.
    drawFieldWell(painter, onPageRect(page.list));
    drawCard(painter, onPageRect(page.detailCard), QString::fromUtf8(page.detailHeading));
    drawCaptionsBeside(painter, details);
    return image;
}

QImage surveyPage(const wlan::skin::Entry &entry)
{
    QImage image = listPage(entry,
                            {"Site Survey",
                             "Wireless networks in range",
                             {28, 199, 203, 183},
                             "Available networks",
                             {40, 237, 179, 100},
                             {238, 199, 192, 140},
                             "Selected network"},
                            {{320, 247, "Survey_Lbl_NetworkType"},
                             {319, 264, "Survey_Lbl_Channel"},
                             {320, 281, "Survey_Lbl_WEP"},
                             {320, 296, "Survey_Lbl_MAC"},
                             {319, 312, "Survey_Lbl_STime"}});
    QPainter painter(&image);
    prepare(painter);
    drawParagraph(painter, QRectF(onPage(244, 345), QSizeF(180, 40)),
                  QStringLiteral("Double-click a network to join it."), 10.5);
    return image;
}

QImage profilesPage(const wlan::skin::Entry &entry)
{
    QImage image = listPage(entry,
                            {"Profiles",
                             "Stored connection settings",
                             {20, 199, 210, 145},
                             "Profile list",
                             {31, 235, 188, 98},
                             {238, 199, 192, 145},
                             "Profile details"},
                            {{327, 247, "Profile_Lbl_WirelessType"},
                             {327, 263, "Profile_Lbl_NetworkType"},
                             {327, 279, "Profile_Lbl_TxRate"},
                             {327, 295, "Profile_Lbl_Channel"},
                             {327, 311, "Profile_Lbl_WEP"}});
    QPainter painter(&image);
    prepare(painter);
    drawCard(painter, QRectF(onPage(20, 349), QSizeF(410, 34))); // behind the button row
    return image;
}

// Gives the wizard pages their common panel and subtitle, so that they differ just in the title
// and in what is drawn on top.
QImage wizardPage(const wlan::skin::Entry &entry, const QString &title)
{
    return pagePanel(entry.width, entry.height, title, QStringLiteral("Profile wizard"));
}

QImage nameAndBandPage(const wlan::skin::Entry &entry)
{
    QImage image = wizardPage(entry, QStringLiteral("Name and wireless band"));
    QPainter painter(&image);
    prepare(painter);
    drawCaptionsBeside(painter, {{156, 201, "ProfileSet_ProfileName"}});
    drawWell(painter, 156, 196, 200, 24);
    drawFittedText(painter, QRectF(onPage(30, 228), QSizeF(250, 16)), QStringLiteral("Bands the adapter may use"), 11,
                   true, colour::tealDark, Qt::AlignLeft | Qt::AlignVCenter);
    drawHint(painter, QRectF(onPage(318, 236), QSizeF(112, 146)),
             QStringLiteral("Name the profile, then choose its band. Both bands find the most networks."));
    return image;
}

QImage networkPage(const wlan::skin::Entry &entry)
{
    QImage image = wizardPage(entry, QStringLiteral("Network and mode"));
    QPainter painter(&image);
    prepare(painter);
    drawParagraph(painter, QRectF(onPage(30, 198), QSizeF(300, 36)),
                  QStringLiteral("Choose how the computer joins the network, then type the network's name."), 12,
                  colour::ink);
    drawFittedText(painter, QRectF(onPage(30, 244), QSizeF(270, 16)), QStringLiteral("How the computer connects"), 11,
                   true, colour::tealDark, Qt::AlignLeft | Qt::AlignVCenter);
    drawFittedText(painter, QRectF(onPage(115, 320), QSizeF(220, 16)), drawnCaption("ProfileSet_SSID"), 11, true,
                   colour::tealDark, Qt::AlignLeft | Qt::AlignVCenter);
    drawWell(painter, 115, 339, 150, 24);
    drawHint(painter, QRectF(onPage(344, 200), QSizeF(86, 180)),
             QStringLiteral("Type the name the network announces, exactly."));
    return image;
}

QImage channelPage(const wlan::skin::Entry &entry, const QString &band, const QString &channels)
{
    QImage image = wizardPage(entry, QStringLiteral("Ad hoc channel, ") + band);
    QPainter painter(&image);
    prepare(painter);
    drawParagraph(painter, QRectF(onPage(30, 200), QSizeF(380, 40)),
                  QStringLiteral("An ad hoc cell has no access point: every computer in it "
                                 "uses the same channel. Choose that channel."),
                  12, colour::ink);
    drawCard(painter, QRectF(onPage(30, 290), QSizeF(250, 58)));
    drawCaptionsBeside(painter, {{114, 312, "ProfileSet_Channel"}});
    drawWell(painter, 114, 307, 150, 24);
    drawParagraph(painter, QRectF(onPage(42, 360), QSizeF(240, 20)), channels, 10.5);
    // Two computers talking directly, on the free side.
    drawLaptop(painter, QRectF(onPage(300, 300), QSizeF(44, 32)), colour::tealDark, colour::tealLight);
    drawLaptop(painter, QRectF(onPage(372, 300), QSizeF(44, 32)), colour::tealDark, colour::tealLight);
    drawWaves(painter, onPage(358, 300), 18, 2, colour::teal, 2.2);
    return image;
}

QImage tcpipPage(const wlan::skin::Entry &entry)
{
    QImage image = wizardPage(entry, QStringLiteral("TCP/IP settings"));
    QPainter painter(&image);
    prepare(painter);
    drawCard(painter, QRectF(onPage(18, 266), QSizeF(412, 110)));
    drawCaptionsBeside(painter, {{112, 279, "Profile_IPAddr1"},
                                 {112, 312, "Profile_SubNet1"},
                                 {112, 346, "Profile_GateWay1"},
                                 {316, 279, "Profile_DNS1"},
                                 {316, 312, "Profile_DNS2"}});
    return image;
}

QImage wepPage(const wlan::skin::Entry &entry)
{
    QImage image = wizardPage(entry, QStringLiteral("Security"));
    QPainter painter(&image);
    prepare(painter);
    drawCaptionsBeside(painter, {{98, 194, "WEPSet_Security"},
                                 {98, 222, "WEPSet_WEP"},
                                 {102, 289, "WEPSet_Passphrase"},
                                 {98, 336, "WEPSet_WEPKey1"},
                                 {98, 364, "WEPSet_KeyIndex"}});
    drawParagraph(painter, QRectF(onPage(102, 246), QSizeF(190, 34)),
                  QStringLiteral("A pass phrase makes the keys for you."), 10.5);
    drawHint(painter, QRectF(onPage(296, 196), QSizeF(134, 124)),
             QStringLiteral("Type a key as pairs of hex digits, 0-9 and A-F. Every computer of the network "
                            "needs the same key."));
    return image;
}

QImage summaryPage(const wlan::skin::Entry &entry)
{
    QImage image = wizardPage(entry, QStringLiteral("Summary"));
    QPainter painter(&image);
    prepare(painter);
    drawParagraph(painter, QRectF(onPage(24, 193), QSizeF(390, 34)),
                  QStringLiteral("Check the profile. Save stores it, Back changes it."), 12, colour::ink);
    drawCard(painter, QRectF(onPage(20, 242), QSizeF(240, 136)));
    static const char *const rows[] = {"ConfirmNew_ssid",    "ConfirmNew_wireless", "ConfirmNew_network",
                                       "ConfirmNew_channel", "ConfirmNew_wep",      "ConfirmNew_ipaddr",
                                       "ConfirmNew_subnet",  "ConfirmNew_gateway",  "ConfirmNew_dns"};
    for (int row = 0; row < 9; ++row) {
        const QPointF at = onPage(140, 248 + 14 * row);
        drawRowCaption(painter, at.x() - 6, at.y() + 1, drawnCaption(rows[row]) + ':');
    }
    drawCheck(painter, QRectF(onPage(318, 268), QSizeF(52, 40)), colour::tealLight, 9);
    return image;
}

QImage activatePage(const wlan::skin::Entry &entry)
{
    QImage image = wizardPage(entry, QStringLiteral("Profile stored"));
    QPainter painter(&image);
    prepare(painter);
    // This is the disc's centre, not a corner: window (80, 280) becomes (71, 128) on the picture.
    const QPointF badge = onPage(80, 280);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::good);
    painter.drawEllipse(badge, 38, 38);
    // Stepping back by half of the 34 x 26 box centres the check on the disc, and it is painted
    // afterwards so that it shows white on green.
    drawCheck(painter, QRectF(badge - QPointF(17, 13), QSizeF(34, 26)), Qt::white, 7);
    drawFittedText(painter, QRectF(onPage(140, 232), QSizeF(290, 24)), QStringLiteral("The profile is stored."), 15,
                   true, colour::ink, Qt::AlignLeft | Qt::AlignVCenter);
    drawParagraph(painter, QRectF(onPage(140, 262), QSizeF(290, 90)),
                  QStringLiteral("Activate now joins its network at once. Activate later keeps it in "
                                 "the profile list for another time."),
                  12);
    return image;
}

// The detail view's panel: the two columns of row captions beside the labels the
// Link page fills (status labels at x 133, TCP/IP labels at x 323 of the window).
QImage detailPanel(const wlan::skin::Entry &entry)
{
    constexpr QPoint kPanelOrigin(32, 190);
    QImage image = canvas(entry.width, entry.height, colour::paper);
    QPainter painter(&image);
    prepare(painter);
    drawCard(painter, QRectF(0.5, 0.5, entry.width - 1, entry.height - 1));
    auto heading = [&](qreal left, const QString &text) {
        drawFittedText(painter, QRectF(left, 5, 170, 18), text, 12, true, colour::tealDark,
                       Qt::AlignLeft | Qt::AlignVCenter);
        painter.fillRect(QRectF(left, 24, 172, 1), colour::rule);
    };
    heading(12, QStringLiteral("Wireless status"));
    heading(210, QStringLiteral("TCP/IP"));
    painter.fillRect(QRectF(200, 8, 1, entry.height - 16), colour::rule);
    struct Row {
        int clientX, clientY;
        const char *control;
    };
    for (const Row &row : {Row{133, 221, "Status_Lbl_State"}, Row{133, 235, "Status_Lbl_Connected"},
                           Row{133, 249, "Status_Lbl_NetworkType"}, Row{133, 263, "Status_Lbl_TransmitRate"},
                           Row{133, 279, "Status_Lbl_Channel"}, Row{133, 293, "Status_Lbl_Encryption"},
                           Row{133, 307, "Status_Lbl_MAC"}, Row{323, 221, "IPAddr"}, Row{323, 235, "SubNet"},
                           Row{323, 249, "Gateway"}, Row{323, 263, "DNS"}, Row{323, 277, "DHCPEnable"}})
        drawRowCaption(painter, row.clientX - kPanelOrigin.x() - 5, row.clientY - kPanelOrigin.y(),
                       drawnCaption(row.control) + ':');
    return image;
}

// The WEP prompt's whole face: its controls sit at fixed places over it.
QImage wepPrompt(const wlan::skin::Entry &entry)
{
    QImage image = canvas(entry.width, entry.height, colour::face);
    QPainter painter(&image);
    prepare(painter);
    QLinearGradient header(0, 0, entry.width, 84);
    header.setColorAt(0, colour::headerFrom);
    header.setColorAt(1, colour::headerTo);
    painter.fillRect(QRectF(0, 0, entry.width, 84), header);
    painter.fillRect(QRectF(0, 84, entry.width, 2), colour::tealLight);
    drawPadlock(painter, QRectF(28, 22, 30, 38), Qt::white);
    drawFittedText(painter, QRectF(76, 20, 420, 28), QStringLiteral("Network key"), 22, true, Qt::white,
                   Qt::AlignLeft | Qt::AlignVCenter);
    drawFittedText(painter, QRectF(78, 48, 440, 20), QStringLiteral("This network is protected with WEP."), 13, false,
                   QColor(255, 255, 255, 210), Qt::AlignLeft | Qt::AlignVCenter);

    painter.fillPath(roundedRect(QRectF(24, 100, entry.width - 48, 258), 10), colour::paper);
    drawRowCaption(painter, 224, 122, drawnCaption("WEPSet_WEP", "SiteSurveyWEPFrm") + ':');
    drawRowCaption(painter, 220, 212, drawnCaption("WEPSet_Passphrase", "SiteSurveyWEPFrm") + ':');
    drawRowCaption(painter, 215, 284, drawnCaption("WEPSet_WEPKey1", "SiteSurveyWEPFrm") + ':');
    drawPadlock(painter, QRectF(58, 160, 52, 66), colour::bandTo);
    drawParagraph(painter, QRectF(234, 150, 290, 44), QStringLiteral("Choose the key length the network uses."), 11);
    drawParagraph(painter, QRectF(230, 240, 290, 34),
                  QStringLiteral("A pass phrase makes 64- and 128-bit keys for you; otherwise type the key "
                                 "as pairs of hex digits."),
                  11);
    drawParagraph(painter, QRectF(40, 372, 500, 40),
                  QStringLiteral("Ask the network's owner for its key or pass phrase."), 12,
                  QColor(255, 255, 255, 220));
    return image;
}

} // namespace

// Registers the pages under their names in the skin table, which main checks against the map.
// Functions that take just the entry are stored as they are.
void addPagePainters(PainterMap &painters)
{
    painters["1002"] = linkPage;
    painters["1003"] = surveyPage;
    painters["1004"] = profilesPage;
    painters["1010"] = detailPanel;
    painters["1011"] = nameAndBandPage;
    painters["1012"] = networkPage;
    // The two channel pages share channelPage, and each lambda supplies its band's texts.
    painters["1013"] = [](const auto &e) {
        return channelPage(e, QStringLiteral("2.4 GHz"), QStringLiteral("Channels 1 to 11 of the 2.4 GHz band."));
    };
    painters["1018"] = [](const auto &e) {
        return channelPage(e, QStringLiteral("5 GHz"), QStringLiteral("Channels of the 5 GHz band, 36 and up."));
    };
    painters["1014"] = tcpipPage;
    painters["1015"] = wepPage;
    painters["1020"] = summaryPage;
    painters["1021"] = activatePage;
    // Unlike the pages above, this entry is a complete window face, so its size has nothing to do
    // with the tab and wizard panels.
    painters["Img_WEP"] = wepPrompt;
}

} // namespace skingen
