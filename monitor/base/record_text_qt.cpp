#include "base/record_text_qt.h"

#include <algorithm>

#include "rules/record_text.h"

namespace monitor {
namespace {

bool IsBidiControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString ShownText(std::string_view bytes)
{
    QString text = QString::fromStdString(ShownTextUtf8(bytes));
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return IsBidiControl(c.unicode()); }))
        return text;
    // A name whose direction controls reorder it ("\u202EG-robraH" drawn as "Harbor-G")
    // shows each control as a mark instead, isolated from the text around it.
    QString shown = QChar(0x2068);
    for (const QChar c : text)
        shown += IsBidiControl(c.unicode()) ? QString("[U+%1]").arg(c.unicode(), 4, 16, QChar('0')).toUpper() : c;
    return shown + QChar(0x2069);
}

std::string RecordBytes(const QString &shown, std::string_view original)
{
    // The marks of direction controls stand for the original bytes too.
    if (!original.empty() && shown == ShownText(original))
        return std::string(original);
    return RecordBytesOf(shown.toStdString(), original);
}

RecordBytesValidator::RecordBytesValidator(size_t maxBytes, std::function<std::string()> original, QObject *parent)
    : QValidator(parent),
      maxBytes_(maxBytes),
      original_(std::move(original))
{
}

QValidator::State RecordBytesValidator::validate(QString &input, int &) const
{
    // The limit counts bytes, not characters. The original is asked for at each check, so a
    // refilled field is measured against its current source.
    return RecordBytes(input, original_ ? original_() : std::string()).size() <= maxBytes_ ? Acceptable : Invalid;
}

} // namespace monitor
