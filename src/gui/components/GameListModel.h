#pragma once

#include "core/database/TGameList.h"
#include "core/lists/GameRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace vantrel {

// The rows of a game list, column n being list section n: the title, then the origin, release,
// genre, publisher, developer, rating, players and ESRB rating. The origin can be changed in the
// row only; check marks show only while switched on.
class GameListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kSections = 9;
    static constexpr int kOriginsSection = 1;
    static constexpr int RowKeyRole = Qt::UserRole;
    static constexpr int RegionMaskRole = Qt::UserRole + 1;

    explicit GameListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = {}) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // One row per game of the list, in list order.
    void Fill(const TGameList& games);
    // One row per position, in that order.
    void Fill(const TGameList& games, const std::vector<std::size_t>& positions);
    // Adds a row at the end; its position.
    int Append(const TGame& game);
    // Fills an existing row afresh from the game, as Append fills a new one.
    void Replace(int row, const TGame& game);

    const GameRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const std::vector<GameRow>& Rows() const { return rows_; }
    void SetRegionMask(int row, std::uint32_t mask);

    bool ChecksVisible() const { return checksVisible_; }
    void SetChecksVisible(bool visible);
    // Sets every row's mark at once.
    void SetChecks(const std::vector<bool>& checked);

private:
    std::vector<GameRow> rows_;
    QStringList headers_;
    bool checksVisible_ = false;
};

} // namespace vantrel
