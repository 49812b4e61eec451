#pragma once

#include "core/lists/GameRowFilter.h"
#include "gui/components/GameListModel.h"

#include <QSortFilterProxyModel>

namespace vantrel {

// The order and narrowing of a game list: each column sorts by its kind (text, date, number; the
// origin not at all), straight on the rows without turning texts into display strings, and a
// typed word narrows the rows without changing them.
class GameSortFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit GameSortFilterModel(GameListModel& rows, QObject* parent = nullptr);

    void SetFilterWord(const QString& word);
    // Orders by the column; each row's key is worked out once for the whole sort.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Every row of the list in the order shown, the rows the filter hides included.
    std::vector<int> SourceRowsInOrder() const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // A row's place in the order of a column: parsed values first, then the other texts.
    struct SortKey {
        bool unparsed = false;
        double value = 0;
        std::string text;
    };

    void PrepareKeys(int column);
    bool KeysFit(int column) const;

    GameListModel& rows_;
    std::vector<SortKey> keys_;
    int keysColumn_ = -1;
    GameRowFilter filter_;
};

} // namespace vantrel
