/*
 * Shortens text to the label's current width, so the label needs its final geometry first.
 */
#include "ui/fitted_text.h"

namespace monitor {

void SetFittedText(QLabel *label, const QString &text)
{
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

} // namespace monitor
