#include "network/wep_prompt_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include "base/record_text_qt.h"
#include "ui/accessibility.h"
#include "profiles/wep_key_field.h"
#include "rules/wep_keys.h"
#include "ui/picture_scale.h"
#include "ui/skin.h"

namespace monitor {
namespace {

constexpr QSize kDialogSize(580, 435);

} // namespace

TSiteSurveyWEPFrm::TSiteSurveyWEPFrm(QWidget *owner, WepKeyLibrary::Folders keyFolders)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      background_(new SkinBackdrop(this)),
      keys_(std::move(keyFolders))
{
    setObjectName("SiteSurveyWEPFrm");
    setModal(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x5C, 0x61, 0xA3));
    setPalette(palette);
    background_->setPicture("Img_WEP");
    setFixedSize(background_->size().isValid() ? background_->size() : kDialogSize);
    QPainterPath round;
    round.addRoundedRect(QRectF(0, 0, 580, 445), 12.5, 12.5);
    setMask(QRegion(round.toFillPolygon().toPolygon()));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(QPalette(Qt::white));
    WEPSet_WEP = new QComboBox(Panel1);
    WEPSet_WEP->setObjectName("WEPSet_WEP");
    QFont bold = WEPSet_WEP->font();
    bold.setBold(true);
    WEPSet_WEP->setFont(bold);
    WEPSet_Passphrase = new QLineEdit(this);
    WEPSet_Passphrase->setObjectName("WEPSet_Passphrase");
    // The key library's buffer takes no more.
    WEPSet_Passphrase->setMaxLength(WEP_PROMPT_PASSPHRASE_MAX);
    WEPSet_WEPKey1 = new QLineEdit(this);
    WEPSet_WEPKey1->setObjectName("WEPSet_WEPKey1");
    new WepKeyFieldFilter(WEPSet_WEPKey1);
    WEP_OKBtn = new QPushButton("OK", this);
    WEP_OKBtn->setObjectName("WEP_OKBtn");
    WEP_CancelBtn = new QPushButton("Cancel", this);
    WEP_CancelBtn->setObjectName("WEP_CancelBtn");
    for (QPushButton *button : {WEP_OKBtn, WEP_CancelBtn})
        button->setCursor(Qt::PointingHandCursor);
    WEP_LblNetwork = new QLabel(this);
    WEP_LblNetwork->setObjectName("WEP_LblNetwork");
    // Beside the title drawn into the skin, in its colour and weight.
    WEP_LblNetwork->setStyleSheet("color: white; font-weight: bold; font-size: 15pt;");
    WEP_ChkShow = new QCheckBox("Show", this);
    WEP_ChkShow->setObjectName("WEP_ChkShow");
    WEP_ChkShow->setAutoFillBackground(true);
    WEP_ChkShow->setPalette(QPalette(Qt::white));
    placeControls();
    // Read out as the title its picture shows; Return in a field is OK.
    setWindowTitle("Network key");
    WEP_OKBtn->setDefault(true);
    access::NameControls(this);
    showSecrets(false);

    connect(WEPSet_WEP, &QComboBox::currentIndexChanged, this, [this] { WEPSet_WEPChange(); });
    connect(WEPSet_Passphrase, &QLineEdit::textChanged, this, [this] { eChange(); });
    connect(WEP_OKBtn, &QPushButton::clicked, this, &TSiteSurveyWEPFrm::WEP_OKBtnClick);
    connect(WEP_CancelBtn, &QPushButton::clicked, this, &TSiteSurveyWEPFrm::WEP_CancelBtnClick);
    connect(WEP_ChkShow, &QCheckBox::toggled, this, &TSiteSurveyWEPFrm::showSecrets);
}

void TSiteSurveyWEPFrm::SetNetworkName(const QString &name)
{
    setWindowTitle("Network key for " + name);
    WEP_LblNetwork->ensurePolished(); // its style sheet's font, for the eliding
    WEP_LblNetwork->setText(WEP_LblNetwork->fontMetrics().elidedText(name, Qt::ElideMiddle, WEP_LblNetwork->width()));
    WEP_LblNetwork->setToolTip(name);
}

void TSiteSurveyWEPFrm::showSecrets(bool show)
{
    for (QLineEdit *field : {WEPSet_Passphrase, WEPSet_WEPKey1})
        field->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

QString TSiteSurveyWEPFrm::shownKey() const
{
    // Masked, the field shows bullets; its digits are what it shows unmasked.
    const QLineEdit::EchoMode echo = WEPSet_WEPKey1->echoMode();
    WEPSet_WEPKey1->setEchoMode(QLineEdit::Normal);
    QString shown = WEPSet_WEPKey1->displayText();
    WEPSet_WEPKey1->setEchoMode(echo);
    return shown;
}

void TSiteSurveyWEPFrm::placeControls()
{
    Panel1->setGeometry(234, 117, 280, 24);
    WEPSet_WEP->setGeometry(0, 0, 280, 24);
    WEPSet_Passphrase->setGeometry(230, Panel1->y() + 90, 280, 24);
    WEPSet_WEPKey1->setGeometry(225, WEPSet_Passphrase->y() + 72, 280, 24);
    WEP_OKBtn->setGeometry(WEPSet_WEPKey1->x() - 30, WEPSet_WEPKey1->y() + 40, 59, 22);
    WEP_CancelBtn->setGeometry(WEP_OKBtn->x() + 150, WEP_OKBtn->y(), 59, 22);
    WEP_LblNetwork->setGeometry(248, 20, 312, 32);
    WEP_ChkShow->setGeometry(WEPSet_WEPKey1->x() + WEPSet_WEPKey1->width() - 62, WEPSet_WEPKey1->y() + 27, 62, 14);
    WEP_OKBtn->raise();
    WEP_CancelBtn->raise();
}

void TSiteSurveyWEPFrm::SetLevelItems(const std::string &bandLetter)
{
    // Clearing and refilling would otherwise change the current index and run WEPSet_WEPChange in
    // mid-fill.
    const QSignalBlocker quiet(WEPSet_WEP);
    WEPSet_WEP->clear();
    for (const std::string &item : WepPromptLevelItems(bandLetter))
        WEPSet_WEP->addItem(QString::fromStdString(item));
    SetFieldEditable(WEPSet_Passphrase, true);
}

void TSiteSurveyWEPFrm::FormActivate()
{
    Panel1->raise();
    {
        const QSignalBlocker quiet(WEPSet_WEP);
        WEPSet_WEP->setCurrentIndex(WEPSet_WEP->count() > 0 ? 0 : -1);
    }
    WEPSet_Passphrase->clear();
    SetFieldEditable(WEPSet_Passphrase, true);
    WEPSet_WEPKey1->clear();
    SetFieldEditable(WEPSet_WEPKey1, true);
    WEP_ChkShow->setChecked(false); // each use starts masked
    ApplyKeyMask();
}

void TSiteSurveyWEPFrm::ApplyKeyMask()
{
    const WepPromptFields fields = WepPromptFieldsFor(WEPSet_WEP->currentIndex());
    SetFieldEditable(WEPSet_WEPKey1, fields.keyEnabled);
    SetFieldEditable(WEPSet_Passphrase, fields.passPhraseEnabled);
    const QString mask = QString::fromStdString(fields.keyMask);
    if (WEPSet_WEPKey1->inputMask() != mask)
        WEPSet_WEPKey1->setInputMask(mask);
}

// Digits typed for one level may not fit another's mask. Clearing a filled pass phrase already
// empties the key through eChange; the second clear covers a key typed by hand with no pass
// phrase.
void TSiteSurveyWEPFrm::WEPSet_WEPChange()
{
    WEPSet_Passphrase->clear();
    WEPSet_WEPKey1->clear();
    ApplyKeyMask();
}

// Runs on textChanged, so clear() from code arrives here as well as typing.
void TSiteSurveyWEPFrm::eChange()
{
    if (WEPSet_Passphrase->text().isEmpty())
        WEPSet_WEPKey1->clear();
    else
        GenKeyFromPassphrase();
}

void TSiteSurveyWEPFrm::GenKeyFromPassphrase()
{
    // The library is bound only when a key is asked for; a failed binding yields no key, not an
    // error.
    const auto generate = [this](const char *passPhraseBuffer, int keyLength) -> std::optional<std::string> {
        if (!keys_.BindWepKeyLibrary())
            return std::nullopt;
        return keys_.GenerateKeys(passPhraseBuffer, keyLength);
    };
    const std::optional<std::string> key =
        KeyFieldAfterPassPhrase(RecordBytes(WEPSet_Passphrase->text()), WEPSet_WEP->currentIndex(), generate);
    // Without a generated key, the field keeps what it held.
    if (key)
        WEPSet_WEPKey1->setText(QString::fromStdString(*key));
}

void TSiteSurveyWEPFrm::WEP_OKBtnClick()
{
    // The shown text: the field's text() drops typed zeros, which equal its blank character.
    result.Ok(WEPSet_WEP->currentIndex(), KeyDigitsOfField(shownKey().toStdString()),
              RecordBytes(WEPSet_Passphrase->text()));
    accept();
}

void TSiteSurveyWEPFrm::WEP_CancelBtnClick() { reject(); }

// The cancel is recorded before the base call, so whoever hears the dialog finish finds the result
// settled.
void TSiteSurveyWEPFrm::done(int code)
{
    // Escape, the window's close and Cancel alike: only OK joins.
    if (code != QDialog::Accepted)
        result.Cancel();
    QDialog::done(code);
}

void TSiteSurveyWEPFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The buttons' pictures are decoded while the prompt is up.
    WEP_OKBtn->setIcon(QIcon(SkinPixmap("WEP_OKBtn")));
    WEP_CancelBtn->setIcon(QIcon(SkinPixmap("WEP_CancelBtn")));
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    FormActivate();
}

void TSiteSurveyWEPFrm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    for (QPushButton *button : {WEP_OKBtn, WEP_CancelBtn})
        button->setIcon(QIcon());
}

void TSiteSurveyWEPFrm::paintEvent(QPaintEvent *)
{
    const QPixmap &background = background_->pixmap();
    if (background.isNull())
        return;
    // Tiled over the screen's extent, as the skin was drawn for.
    QPainter painter(this);
    const QSize screenSize = screen() ? screen()->size() : size();
    const QSize tile = LogicalSize(background);
    const int rows = std::max(1, screenSize.height() / tile.height());
    const int columns = std::max(1, screenSize.width() / tile.width());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            painter.drawPixmap(column * tile.width(), row * tile.height(), background);
}

void TSiteSurveyWEPFrm::mousePressEvent(QMouseEvent *event)
{
    // Any bare point of the face drags the dialog.
    if (event->button() == Qt::LeftButton)
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TSiteSurveyWEPFrm::mouseMoveEvent(QMouseEvent *event)
{
    // Pressing at (500, 300) with the window at (400, 250) keeps an offset of (100, 50); moving to
    // (520, 310) puts the window at (420, 260). Move events report held buttons in buttons(), not
    // button().
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

} // namespace monitor
