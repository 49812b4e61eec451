#include "gui/components/GameSortFilterModel.h"

#include "core/lists/GameOrdering.h"
#include "core/support/TextRules.h"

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

void GameSortFilterModel::sort(int column, Qt::SortOrder order) {
    PrepareKeys(column);
    QSortFilterProxyModel::sort(column, order);
}

void GameSortFilterModel::PrepareKeys(int column) {
    keysColumn_ = -1;
    keys_.clear();
    if (column < 0 || column >= GameListModel::kSections)
        return;
    const auto kind = GameOrdering::KindOfSection(column);
    const auto section = static_cast<std::size_t>(column);
    keys_.resize(rows_.Rows().size());
    for (std::size_t row = 0; row < keys_.size(); ++row) {
        const std::string& text = rows_.Rows()[row].SectionText(section);
        SortKey& key = keys_[row];
        long date = 0;
        if (kind == GameOrdering::Kind::Date && GameOrdering::ParseDate(text, date))
            key.value = static_cast<double>(date);
        else if (kind != GameOrdering::Kind::Number || !GameOrdering::ParseNumber(text, key.value))
            key.unparsed = kind != GameOrdering::Kind::Text;
        key.text = ToLowerAscii(text);
    }
    keysColumn_ = column;
}

bool GameSortFilterModel::KeysFit(int column) const {
    return column == keysColumn_ && keys_.size() == rows_.Rows().size();
}

bool GameSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int section = left.column();
    if (section >= GameListModel::kSections || GameOrdering::KindOfSection(section) == GameOrdering::Kind::Unordered)
        return false;
    if (KeysFit(section)) {
        const SortKey& a = keys_[static_cast<std::size_t>(left.row())];
        const SortKey& b = keys_[static_cast<std::size_t>(right.row())];
        if (a.unparsed != b.unparsed)
            return b.unparsed;
        if (a.unparsed || GameOrdering::KindOfSection(section) == GameOrdering::Kind::Text)
            return a.text < b.text;
        return a.value < b.value;
    }
    const auto kind = GameOrdering::KindOfSection(section);
    const auto column = static_cast<std::size_t>(section);
    return GameOrdering::Compare(kind, rows_.Row(left.row()).SectionText(column),
                                 rows_.Row(right.row()).SectionText(column)) < 0;
}

bool GameSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return filter_.Empty() || filter_.Matches(rows_.Row(sourceRow));
}

} // namespace vantrel
