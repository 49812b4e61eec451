#pragma once

#include "components/GameListModel.h"
#include "database/GameRowFilter.h"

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
    // Every row of the list in the order shown, the rows the filter hides included.
    std::vector<int> SourceRowsInOrder() const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    GameListModel& rows_;
    GameRowFilter filter_;
};

} // namespace vantrel
