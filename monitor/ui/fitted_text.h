// Values that can be longer than their label (a 32-byte network name): cut with an
// ellipsis to the label's width, the whole text in its tooltip.
#pragma once

#include <QLabel>
#include <QString>

namespace monitor {

void SetFittedText(QLabel *label, const QString &text);

} // namespace monitor
