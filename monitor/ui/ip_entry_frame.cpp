#include "ui/ip_entry_frame.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace monitor {

void IpEntryFrame::paintEvent(QPaintEvent *event)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the frame, without the caption's text
    QFrame::paintEvent(event);
    std::vector<QRect> fields;
    for (const QLineEdit *field : findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        fields.push_back(field->geometry());
    std::sort(fields.begin(), fields.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (size_t i = 1; i < fields.size(); ++i) {
        const QRect gap(QPoint(fields[i - 1].right() + 1, fields[i].top()),
                        QPoint(fields[i].left() - 1, fields[i].bottom()));
        painter.drawText(gap, Qt::AlignHCenter | Qt::AlignBottom, ".");
    }
}

} // namespace monitor
