#include "network/pass_phrase_prompt.h"

#include <QPainterPath>
#include <QRegion>

#include "base/record_text_qt.h"
#include "rules/security_kinds.h"
#include "ui/skin.h"

namespace monitor {
namespace {

constexpr QSize kPromptSize(440, 220);

QLabel *WhiteLabel(QWidget *parent, const char *name, int pointSize, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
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

    PassPhrase_Title = WhiteLabel(this, "PassPhrase_Title", 13, true);
    PassPhrase_Title->setText("Pass Phrase");
    PassPhrase_Network = WhiteLabel(this, "PassPhrase_Network", 10, false);
    PassPhrase_Network->setTextFormat(Qt::PlainText);
    PassPhrase_Edit = new QLineEdit(this);
    PassPhrase_Edit->setObjectName("PassPhrase_Edit");
    PassPhrase_Edit->setEchoMode(QLineEdit::Password);
    PassPhrase_Edit->setMaxLength(WLAN_PASS_PHRASE_MAX + 1); // one past the longest, so "too long" can show
    PassPhrase_Edit->setAccessibleName("Pass phrase");
    PassPhrase_Show = new QCheckBox("Show", this);
    PassPhrase_Show->setObjectName("PassPhrase_Show");
    PassPhrase_Show->setPalette(PassPhrase_Network->palette());
    PassPhrase_Problem = WhiteLabel(this, "PassPhrase_Problem", 9, false);
    PassPhrase_Problem->setWordWrap(true);
    PassPhrase_OKBtn = new QPushButton(QIcon(SkinPixmap("WEP_OKBtn")), "OK", this);
    PassPhrase_OKBtn->setObjectName("PassPhrase_OKBtn");
    PassPhrase_CancelBtn = new QPushButton(QIcon(SkinPixmap("WEP_CancelBtn")), "Cancel", this);
    PassPhrase_CancelBtn->setObjectName("PassPhrase_CancelBtn");
    for (QPushButton *button : {PassPhrase_OKBtn, PassPhrase_CancelBtn})
        button->setCursor(Qt::PointingHandCursor);
    PassPhrase_OKBtn->setDefault(true);

    PassPhrase_Title->setGeometry(24, 16, 392, 26);
    PassPhrase_Network->setGeometry(24, 48, 392, 40);
    PassPhrase_Network->setWordWrap(true);
    PassPhrase_Edit->setGeometry(24, 96, 310, 26);
    PassPhrase_Show->setGeometry(348, 96, 70, 26);
    PassPhrase_Problem->setGeometry(24, 128, 392, 34);
    PassPhrase_OKBtn->setGeometry(120, 176, 80, 26);
    PassPhrase_CancelBtn->setGeometry(240, 176, 80, 26);

    connect(PassPhrase_Edit, &QLineEdit::textChanged, this, [this] { PassPhrase_EditChange(); });
    connect(PassPhrase_Show, &QCheckBox::toggled, this,
            [this](bool shown) { PassPhrase_Edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    connect(PassPhrase_OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(PassPhrase_CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> PassPhrasePrompt::Ask(const std::string &networkName, uint8_t security)
{
    security_ = security;
    PassPhrase_Network->setText(QString("\"%1\" uses %2. Type its pass phrase.")
                                    .arg(ShownText(networkName), QString::fromStdString(SecurityWord(security))));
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
