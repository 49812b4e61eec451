#pragma once

#include "core/lists/GameRowFilter.h"
#include "core/lists/GameSearchTexts.h"
#include "core/lists/GameSortKeys.h"
#include "gui/components/GameListModel.h"

#include <QAbstractProxyModel>
#include <vector>

namespace vantrel {

// The order and narrowing of a game list: each column sorts by its kind (text, date, number; the
// origin not at all), and a typed word narrows the rows without changing them.
//
// The rows on show are a vector of the list's row numbers, sorted on keys prepared once per row
// (GameSortKeys) and narrowed on one prepared text per row (GameSearchTexts). A sort is
// stable: rows that are equal in the new column keep the order they were shown in. Rows that come
// into view (a filter that keeps more, a new or moved row) are sorted among themselves and put in
// as GameSortKeys::Merge puts them.
class GameSortFilterModel : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit GameSortFilterModel(GameListModel& rows, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    void SetFilterWord(const QString& word);
    // Orders by the column; column -1 orders by row number, columns past the list's sections order
    // nothing, as the origin does.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Every row of the list in the order of the sort column, the rows the filter hides included;
    // equal rows in the list's order.
    std::vector<int> SourceRowsInOrder() const;

private:
    bool Ascending() const { return sortOrder_ == Qt::AscendingOrder; }
    bool Accepts(int sourceRow) const;
    int SourceRowAt(int proxyRow) const;
    void RebuildProxyRows();

    void ConnectSource();
    void SourceAboutToBeReset();
    void SourceReset();
    void SourceRowsInserted(int first, int last);
    void SourceRowsAboutToBeRemoved(int first, int last);
    void SourceRowsRemoved(int first, int last);
    void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void PrepareRows(int first, int last);

    // Takes the shown rows whose keep flag is false out of view, a run of neighbours at a time.
    void HideRows(const std::vector<char>& keep);
    // Brings the rows (sorted) into view, a run at a time, where GameSortKeys::Merge puts them.
    void ShowRows(const std::vector<int>& additions);
    // Shows the rows in a new order, moving the persistent indexes with their rows.
    void Reorder(std::vector<int> shown);
    // Re-sorts the shown rows among the given ones that no longer sit between their neighbours.
    void ResortChanged(const std::vector<int>& changed);

    GameListModel& rows_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    GameSortKeys keys_;
    GameRowFilter filter_;
    GameSearchTexts searchTexts_;
    // The rows on show, by list row number, and each list row's place among them or -1.
    std::vector<int> shown_;
    std::vector<int> proxyRows_;
    // While rows come into or go out of view a run at a time, the rows on show are the first
    // headCount_ of shown_ followed by next_ from tailStart_ on; shown_ becomes next_ at the end.
    bool changing_ = false;
    std::vector<int> next_;
    std::size_t headCount_ = 0;
    std::size_t tailStart_ = 0;
};

} // namespace vantrel
