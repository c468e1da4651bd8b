// The rows behind the Profiles page's list: each stored profile's name (its bytes) and
// the name of the network it joins, in the list's order. The view shows them; the page
// and the connect path read a row's name from here, never from the view's texts.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace monitor {

struct ProfileRow {
    std::string name;    // the stored profile name's bytes
    std::string network; // the network name's bytes
};

class ProfileListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The record of a row; `index` must be below rowCount().
    const ProfileRow &row(int index) const { return rows_[size_t(index)]; }
    // The row whose name has exactly these bytes, -1 when none has.
    int rowOf(const std::string &name) const;
    void setRows(std::vector<ProfileRow> rows);
    // Out-of-range rows are ignored.
    void remove(int index);

private:
    std::vector<ProfileRow> rows_;
};

} // namespace monitor
