#include "network/survey_model.h"

#include "base/record_text_qt.h"
#include "rules/security_kinds.h"
#include "ui/skin.h"

namespace monitor {
namespace {

const char *const kColumnNames[1 + SURVEY_COLUMN_COUNT] = {"Network", "Band",     "Signal", "BSSID",
                                                           "Mode",    "Security", "Channel"};

QString Column(const SurveyRow &row, int column)
{
    return column == 0 ? ShownText(row.caption) : QString::fromStdString(row.subItems[size_t(column - 1)]);
}

} // namespace

int SurveyModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int SurveyModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 1 + SURVEY_COLUMN_COUNT; }

QVariant SurveyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const SurveyRow &record = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Column(record, index.column());
    case Qt::ToolTipRole:
        return ShownText(record.tooltip);
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(icon(record.picture)) : QVariant();
    case Qt::AccessibleDescriptionRole:
        // What the row's pictures and hidden columns tell a person who sees them.
        if (index.column() != 0)
            return {};
        return QString("Band %1, signal %2, %3")
            .arg(Column(record, 1 + SURVEY_COL_BAND), Column(record, 1 + SURVEY_COL_SIGNAL),
                 QString::fromStdString(SecurityWord(record.security)));
    default:
        return {};
    }
}

QVariant SurveyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString(kColumnNames[section]);
}

void SurveyModel::clear()
{
    if (rows_.empty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void SurveyModel::append(const SurveyRow &row)
{
    const int at = rowCount();
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
}

void SurveyModel::setPicture(int index, int picture)
{
    if (index < 0 || index >= rowCount() || rows_[size_t(index)].picture == picture)
        return;
    rows_[size_t(index)].picture = picture;
    const QModelIndex caption = this->index(index, 0);
    emit dataChanged(caption, caption, {Qt::DecorationRole});
}

const QIcon &SurveyModel::icon(int picture) const
{
    static const QIcon none;
    if (picture < 0 || picture >= SURVEY_PICTURE_COUNT)
        return none;
    QIcon &icon = icons_[size_t(picture)];
    if (icon.isNull())
        icon = QIcon(SkinPixmap("ImgLst_OpratingMode_" + std::to_string(picture)));
    return icon;
}

} // namespace monitor
