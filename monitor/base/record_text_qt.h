// The record text rule (record_text.h) for the toolkit's texts: fields, list rows and
// the byte limit of a field whose text goes into a fixed record field.
#pragma once

#include <QString>
#include <QValidator>

#include <functional>
#include <string>
#include <string_view>

namespace monitor {

QString ShownText(std::string_view bytes);
// The bytes of a screen text; `original` is what the field was filled from, if anything.
std::string RecordBytes(const QString &shown, std::string_view original = {});

// Refuses input whose bytes would not fit maxBytes, so nothing typed is cut off later.
class RecordBytesValidator : public QValidator {
public:
    RecordBytesValidator(size_t maxBytes, std::function<std::string()> original, QObject *parent);
    State validate(QString &input, int &position) const override;

private:
    size_t maxBytes_;
    std::function<std::string()> original_;
};

} // namespace monitor
