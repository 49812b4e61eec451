#include "components/GameSortFilterModel.h"

#include "database/GameOrdering.h"

#include <algorithm>
#include <numeric>

namespace vantrel {

GameSortFilterModel::GameSortFilterModel(GameListModel& rows, QObject* parent)
    : QSortFilterProxyModel(parent)
    , rows_(rows) {
    setSourceModel(&rows_);
}

void GameSortFilterModel::SetFilterWord(const QString& word) {
    filter_ = GameRowFilter(word.toStdString());
    invalidateFilter();
}

std::vector<int> GameSortFilterModel::SourceRowsInOrder() const {
    std::vector<int> rows(static_cast<std::size_t>(rows_.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    const int section = sortColumn();
    if (section < 0 || section >= GameListModel::kSections)
        return rows;
    const auto kind = GameOrdering::KindOfSection(section);
    const auto column = static_cast<std::size_t>(section);
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
        const int order =
            GameOrdering::Compare(kind, rows_.Row(left).SectionText(column), rows_.Row(right).SectionText(column));
        return ascending ? order < 0 : order > 0;
    });
    return rows;
}

bool GameSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int section = left.column();
    if (section >= GameListModel::kSections)
        return false;
    const auto kind = GameOrdering::KindOfSection(section);
    const auto column = static_cast<std::size_t>(section);
    return GameOrdering::Compare(kind, rows_.Row(left.row()).SectionText(column),
                                 rows_.Row(right.row()).SectionText(column)) < 0;
}

bool GameSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return filter_.Empty() || filter_.Matches(rows_.Row(sourceRow));
}

} // namespace vantrel
