#include "ui/stacking.h"

namespace monitor {
namespace {

// A shown sibling stacked over the child touches the rectangle (the parent's coordinates).
bool SiblingOver(const QWidget *child, const QRect &rect)
{
    const QObjectList &siblings = child->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(child)) + 1; i < siblings.size(); ++i) {
        if (!siblings[i]->isWidgetType())
            continue;
        const auto *over = static_cast<const QWidget *>(siblings[i]);
        if (!over->isWindow() && over->isVisible() && over->geometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

bool ShowsWhole(const QWidget *widget, QRect part)
{
    for (; !widget->isWindow(); widget = widget->parentWidget()) {
        part.translate(widget->pos());
        if (!widget->parentWidget()->rect().contains(part) || SiblingOver(widget, part))
            return false;
    }
    return true;
}

void RaiseOverSiblings(QWidget *widget)
{
    if (widget->isWindow() || SiblingOver(widget, widget->geometry()))
        widget->raise();
}

} // namespace monitor
