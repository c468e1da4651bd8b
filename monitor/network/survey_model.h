// The records behind the Site Survey list: one SurveyRow per network, shown by the list
// view (caption, sub-items, picture, tooltip) and read back by the page and the connect
// path, never from the view's texts.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include <array>
#include <vector>

#include "rules/survey_rows.h"
#include "rules/survey_text.h"

namespace monitor {

class SurveyModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The record of a row; `index` must be below rowCount().
    const SurveyRow &row(int index) const { return rows_[size_t(index)]; }
    void clear();
    void append(const SurveyRow &row);
    // Changes a row's picture (the connection marks); out-of-range rows are ignored.
    void setPicture(int index, int picture);

private:
    const QIcon &icon(int picture) const;

    std::vector<SurveyRow> rows_;
    mutable std::array<QIcon, SURVEY_PICTURE_COUNT> icons_; // loaded at first use
};

} // namespace monitor
