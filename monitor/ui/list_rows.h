// Rows of the window's lists (tree views over a table model).
#pragma once

class QAbstractItemView;

namespace monitor {

// The first selected row, -1 without one.
int FirstSelectedRow(const QAbstractItemView &list);

} // namespace monitor
