#include "network/pass_phrase_prompt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "base/record_text_qt.h"
#include "rules/security_kinds.h"
#include "ui/skin.h"

namespace monitor {
namespace {

constexpr QSize kPromptSize(580, 320);
constexpr int kHeaderHeight = 84;
const QRect kCard(24, 100, 532, 168);

QLabel *StyledLabel(QWidget *parent, const char *name, const char *style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

} // namespace

PassPhrasePrompt::PassPhrasePrompt(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("PassPhrasePrompt");
    setModal(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x5C, 0x61, 0xA3));
    setPalette(palette);
    setFixedSize(kPromptSize);
    QPainterPath round;
    round.addRoundedRect(QRectF(QPointF(0, 0), kPromptSize), 12.5, 12.5);
    setMask(QRegion(round.toFillPolygon().toPolygon()));

    PassPhrase_Title = StyledLabel(this, "PassPhrase_Title", "color: white; font-size: 17pt; font-weight: bold;");
    PassPhrase_Title->setText("Pass phrase");
    PassPhrase_Network = StyledLabel(this, "PassPhrase_Network", "color: white; font-size: 10pt;");
    auto *caption = StyledLabel(this, "PassPhrase_Caption", "color: #3F5A78; font-weight: bold;");
    caption->setText("Pass phrase:");
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PassPhrase_Edit = new QLineEdit(this);
    PassPhrase_Edit->setObjectName("PassPhrase_Edit");
    PassPhrase_Edit->setEchoMode(QLineEdit::Password);
    PassPhrase_Edit->setMaxLength(WLAN_PASS_PHRASE_MAX + 1); // one past the longest, so "too long" can show
    PassPhrase_Edit->setAccessibleName("Pass phrase");
    caption->setBuddy(PassPhrase_Edit);
    PassPhrase_Show = new QCheckBox("Show", this);
    PassPhrase_Show->setObjectName("PassPhrase_Show");
    PassPhrase_Show->setStyleSheet("color: #3F5A78;");
    PassPhrase_Problem = StyledLabel(this, "PassPhrase_Problem", "color: #A8322D;");
    PassPhrase_Problem->setWordWrap(true);
    PassPhrase_Hint = StyledLabel(this, "PassPhrase_Hint", "color: #3F5A78;");
    PassPhrase_Hint->setWordWrap(true);
    auto *askOwner = StyledLabel(this, "PassPhrase_Owner", "color: white;");
    askOwner->setText("Ask the network's owner for its pass phrase.");
    PassPhrase_OKBtn = new QPushButton(QIcon(SkinPixmap("WEP_OKBtn")), "OK", this);
    PassPhrase_OKBtn->setObjectName("PassPhrase_OKBtn");
    PassPhrase_CancelBtn = new QPushButton(QIcon(SkinPixmap("WEP_CancelBtn")), "Cancel", this);
    PassPhrase_CancelBtn->setObjectName("PassPhrase_CancelBtn");
    for (QPushButton *button : {PassPhrase_OKBtn, PassPhrase_CancelBtn})
        button->setCursor(Qt::PointingHandCursor);
    PassPhrase_OKBtn->setDefault(true);

    PassPhrase_Title->setGeometry(76, 14, 480, 34);
    PassPhrase_Network->setGeometry(78, 50, 480, 22);
    caption->setGeometry(40, 120, 104, 26);
    PassPhrase_Edit->setGeometry(152, 120, 290, 26);
    PassPhrase_Show->setGeometry(456, 120, 84, 26);
    PassPhrase_Hint->setGeometry(152, 150, 380, 34);
    PassPhrase_Problem->setGeometry(152, 186, 380, 34);
    PassPhrase_OKBtn->setGeometry(190, 228, 80, 26);
    PassPhrase_CancelBtn->setGeometry(310, 228, 80, 26);
    askOwner->setGeometry(40, 280, 500, 22);

    connect(PassPhrase_Edit, &QLineEdit::textChanged, this, [this] { PassPhrase_EditChange(); });
    connect(PassPhrase_Show, &QCheckBox::toggled, this,
            [this](bool shown) { PassPhrase_Edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    connect(PassPhrase_OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(PassPhrase_CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void PassPhrasePrompt::paintEvent(QPaintEvent *)
{
    // The WEP prompt's face: a band in the window's colours with a lock, a white card below.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x2E, 0x45, 0x84));
    band.setColorAt(1, QColor(0x21, 0x86, 0x92));
    painter.fillRect(QRect(0, 0, width(), kHeaderHeight), band);
    painter.fillRect(QRect(0, kHeaderHeight - 2, width(), 2), QColor(0x4F, 0xC3, 0xC8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(28, 34, 30, 24), 3, 3);
    painter.setPen(QPen(Qt::white, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(33, 18, 20, 26), 0, 180 * 16);
    painter.drawLine(QPointF(33, 31), QPointF(33, 36));
    painter.drawLine(QPointF(53, 31), QPointF(53, 36));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(kCard, 10, 10);
}

std::optional<std::string> PassPhrasePrompt::Ask(const std::string &networkName, uint8_t security)
{
    security_ = security;
    PassPhrase_Network->setText(QString("\"%1\" is protected with %2.")
                                    .arg(ShownText(networkName), QString::fromStdString(SecurityWord(security))));
    PassPhrase_Hint->setText(security == WLAN_SECURITY_WPA3
                                 ? "8 to 63 characters."
                                 : "8 to 63 characters, or the 64 hex digits of the network's key.");
    PassPhrase_Show->setChecked(false);
    PassPhrase_Edit->clear();
    PassPhrase_EditChange();
    if (QWidget *owner = parentWidget(); owner && owner->isVisible())
        move(owner->geometry().center() - rect().center());
    PassPhrase_Edit->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    std::string text = PassPhrase_Edit->text().toStdString();
    PassPhrase_Edit->clear();
    if (!accepted || PassPhraseProblem(text, security_))
        return std::nullopt;
    return text;
}

void PassPhrasePrompt::PassPhrase_EditChange()
{
    const std::string text = PassPhrase_Edit->text().toStdString();
    const std::optional<std::string> problem = PassPhraseProblem(text, security_);
    PassPhrase_OKBtn->setEnabled(!problem);
    // Nothing typed yet needs no scolding: the disabled OK says enough.
    PassPhrase_Problem->setText(problem && !text.empty() ? QString::fromStdString(*problem) : QString());
}

} // namespace monitor
