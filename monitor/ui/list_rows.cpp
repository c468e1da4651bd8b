#include "ui/list_rows.h"

#include <QAbstractItemView>

namespace monitor {

int FirstSelectedRow(const QAbstractItemView &list)
{
    int first = -1;
    for (const QModelIndex &index : list.selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

} // namespace monitor
