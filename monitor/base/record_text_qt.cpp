/*
 * Moves record names between their stored bytes and the toolkit's texts. A row holds both, the
 * shown text and the bytes it came from, so reading it back can hand RecordBytesOf the original as
 * well.
 */
#include "base/record_text_qt.h"

#include <QTreeWidgetItem>

#include "rules/record_text.h"

namespace monitor {
namespace {

constexpr int kNameBytesRole = Qt::UserRole + 1;

} // namespace

QString ShownText(std::string_view bytes) { return QString::fromStdString(ShownTextUtf8(bytes)); }

std::string RecordBytes(const QString &shown, std::string_view original)
{
    return RecordBytesOf(shown.toStdString(), original);
}

void SetRowName(QTreeWidgetItem *row, std::string_view bytes)
{
    row->setText(0, ShownText(bytes));
    row->setData(0, kNameBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string RowNameBytes(const QTreeWidgetItem *row)
{
    // A row that never went through SetRowName gives an empty array, so an empty original.
    const QByteArray kept = row->data(0, kNameBytesRole).toByteArray();
    return RecordBytes(row->text(0), std::string_view(kept.constData(), static_cast<size_t>(kept.size())));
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
