// Which widgets lie over which: a child's siblings after it in its parent's list are stacked
// over it.
#pragma once

#include <QRect>
#include <QWidget>

namespace monitor {

// Whether the part (the widget's own coordinates) is on the screen whole: every parent holds
// it and no shown widget stacked over the widget or over one of its parents touches it.
bool ShowsWhole(const QWidget *widget, QRect part);

// Raises the widget when a shown sibling lies over it. When none does a raise would change
// nothing a person sees and only repaint it, so it is left where it is.
void RaiseOverSiblings(QWidget *widget);

} // namespace monitor
