#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleApplication>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "skin_ids.h"
#include "skin_words.h"
#include "ui/image_button.h"

namespace monitor::access {
namespace {

namespace id = wlan::skin::id;

constexpr char kRoleProperty[] = "accessRole";
constexpr char kLevelProperty[] = "accessLevel";
constexpr char kStatusProperty[] = "accessStatus";
constexpr char kCaptionProperty[] = "accessCaption";
constexpr char kAnnouncedProperty[] = "accessAnnounced";

// "words (detail)", as a person reads the two lines.
QString Words(std::string_view picture)
{
    const wlan::skin::PictureWords *drawn = wlan::skin::WordsOf(picture);
    if (!drawn)
        return {};
    QString words = QString::fromUtf8(drawn->words.data(), qsizetype(drawn->words.size()));
    if (drawn->detail.empty())
        return words;
    return QString("%1 (%2)").arg(words, QString::fromUtf8(drawn->detail.data(), qsizetype(drawn->detail.size())));
}

// The words of the picture a control shows now: a numbered bitmap by its id, a picture
// of its own by the control's name.
QString PictureWords(const QWidget *w)
{
    const QVariant skinId = w->property("skinId");
    if (skinId.isValid())
        return skinId.toInt() > 0 ? Words(std::to_string(skinId.toInt())) : QString();
    return Words(w->objectName().toStdString());
}

bool SelectedTab(const QWidget *w)
{
    const int shown = w->property("skinId").toInt();
    return shown == id::TabLinkSelected || shown == id::TabSurveySelected || shown == id::TabProfilesSelected;
}

// A label or a picture control: a value label reads with its caption, a picture with
// the words it shows (and the status it stands for), a plain label with its text.
class SkinControl : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SkinControl(QWidget *w)
        : QAccessibleWidget(w)
    {
    }

    QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(kRoleProperty);
        if (role.isValid())
            return static_cast<QAccessible::Role>(role.toInt());
        if (qobject_cast<ImageButton *>(widget()))
            return QAccessible::Button;
        const auto *label = qobject_cast<const QLabel *>(widget());
        return label && !label->pixmap().isNull() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const auto *label = qobject_cast<const QLabel *>(widget());
        const QString shown = label ? label->text().trimmed() : QString();
        const QString caption = widget()->property(kCaptionProperty).toString();
        if (!caption.isEmpty())
            return shown.isEmpty() ? caption : caption + ": " + shown;
        const QString status = widget()->property(kStatusProperty).toString();
        const QString words = PictureWords(widget());
        if (!status.isEmpty())
            return words.isEmpty() ? status : status + ". " + words;
        return words.isEmpty() ? shown : words;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A picture cleared, a label emptied and a button under another show nothing.
        const auto *button = qobject_cast<const ImageButton *>(widget());
        if (text(QAccessible::Name).isEmpty() || (button && button->covered()))
            s.invisible = true;
        if (role() == QAccessible::PageTab) {
            s.selectable = true;
            s.selected = SelectedTab(widget());
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && pressable())
            emit static_cast<ImageButton *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && role() == QAccessible::ProgressBar)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return widget()->property(kLevelProperty).toInt(); }
    void setCurrentValue(const QVariant &) override {} // the bars only show the link
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    bool pressable() const
    {
        const QAccessible::Role r = role();
        return qobject_cast<ImageButton *>(widget()) && widget()->isEnabled() &&
               (r == QAccessible::Button || r == QAccessible::PageTab);
    }
};

// The application reads as the product; the title the program gives itself stays its own.
class ProductApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString(kProductName) : QAccessibleApplication::text(t);
    }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (object && object == qApp)
        return new ProductApplication;
    if (className == QLatin1String(ImageButton::staticMetaObject.className()) || className == QLatin1String("QLabel"))
        return new SkinControl(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void SetRole(QWidget *control, QAccessible::Role role)
{
    control->setProperty(kRoleProperty, static_cast<int>(role));
    const bool takesFocus = role == QAccessible::Button || role == QAccessible::PageTab;
    control->setFocusPolicy(takesFocus ? Qt::TabFocus : Qt::NoFocus);
}

void PairRadioWithPicture(QAbstractButton *radio, ImageButton *picture)
{
    if (const QString words = Words(picture->objectName().toStdString()); !words.isEmpty())
        radio->setAccessibleName(words);
    // The picture shows the same words: one control, the radio.
    SetRole(picture, QAccessible::Graphic);
}

void NameControls(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // The skin's caption of the control itself, by its own name.
        const std::string_view drawnCaption =
            wlan::skin::CaptionOf(w->objectName().toStdString(), w->window()->objectName().toStdString());
        const QString caption = QString::fromUtf8(drawnCaption.data(), qsizetype(drawnCaption.size()));
        if (caption.isEmpty())
            continue;
        // An address panel: four numbers behind one caption.
        const QList<QLineEdit *> parts = w->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < parts.size(); ++i)
            parts[i]->setAccessibleName(QString("%1, part %2").arg(caption).arg(i + 1));
        if (qobject_cast<QLabel *>(w) && parts.isEmpty()) {
            w->setProperty(kCaptionProperty, caption);
            continue;
        }
        w->setAccessibleName(caption);
        // A drop-down list reads its choice as its name on this system; its caption
        // comes from a label that names it (drawn by the skin, so not shown itself).
        if (auto *list = qobject_cast<QComboBox *>(w)) {
            auto *label = new QLabel(caption, list->parentWidget());
            label->setObjectName(list->objectName() + "_Caption");
            label->setBuddy(list);
            label->hide();
        }
    }
}

void SetLevel(QWidget *bar, int value)
{
    if (bar->property(kLevelProperty).toInt() == value && bar->property(kLevelProperty).isValid())
        return;
    bar->setProperty(kLevelProperty, value);
    QAccessibleValueChangeEvent event(bar, value);
    QAccessible::updateAccessibility(&event);
}

void SetStatusText(QWidget *status, const QString &text)
{
    // Set on every poll tick: the name is looked at again only when the text changed.
    const QVariant shown = status->property(kStatusProperty);
    if (shown.isValid() && shown.toString() == text)
        return;
    status->setProperty(kStatusProperty, text);
    NameMayHaveChanged(status);
}

void NameMayHaveChanged(QWidget *control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    if (control->property(kAnnouncedProperty).toString() == name)
        return;
    control->setProperty(kAnnouncedProperty, name);
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace monitor::access
