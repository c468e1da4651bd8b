#include "profiles/profile_list_model.h"

#include <algorithm>

#include "base/record_text_qt.h"

namespace monitor {
namespace {

const char *const kColumnNames[] = {"Profile", "Network"};

} // namespace

int ProfileListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ProfileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kColumnNames));
}

QVariant ProfileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount() || role != Qt::DisplayRole)
        return {};
    const ProfileRow &record = row(index.row());
    return ShownText(index.column() == 0 ? record.name : record.network);
}

QVariant ProfileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString(kColumnNames[section]);
}

int ProfileListModel::rowOf(const std::string &name) const
{
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [&](const ProfileRow &row) { return row.name == name; });
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void ProfileListModel::setRows(std::vector<ProfileRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ProfileListModel::remove(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    endRemoveRows();
}

} // namespace monitor
