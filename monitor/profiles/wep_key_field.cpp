/*
 * Keeps a WEP key field to the characters the key rules accept and selects its whole content after
 * a click. The filter attaches itself to the field and is owned by it, so creating one with new is
 * enough.
 */
#include "profiles/wep_key_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "rules/wep_keys.h"

namespace monitor {

void SetFieldEditable(QWidget *field, bool enabled)
{
    field->setEnabled(enabled);
    // Starts from the field's own palette, so only the background changes and its other colours
    // stay.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    field->setPalette(palette);
}

QString WepKeyFieldMask(int level) { return QString::fromStdString(WepKeyMask(level)); }

WepKeyFieldFilter::WepKeyFieldFilter(QLineEdit *field)
    : QObject(field),
      field_(field)
{
    field->installEventFilter(this);
}

bool WepKeyFieldFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field_)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        // After the field placed the caret, so the whole key stays selected.
        QTimer::singleShot(0, field_, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Backspace || key->text().isEmpty())
        return false;
    const QChar c = key->text().at(0);
    if (c.category() == QChar::Other_Control)
        return false; // Escape, Tab and Return keep their meaning
    // True drops the key. The test for 128 comes first, because the cast to char would turn a
    // higher code into some other character.
    return !(c.unicode() < 128 && IsWepKeyFieldChar(static_cast<char>(c.unicode())));
}

} // namespace monitor
