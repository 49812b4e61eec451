/*
 * A flat table model over a vector of GameRow and a list of header strings. The column count comes
 * from the headers, so columns can be added or removed through insertColumns and removeColumns,
 * but cell text is given only for columns below kSections. Fill rebuilds every row inside a model
 * reset. Append, Replace, SetRegionMask and the check setters change rows in place and signal just
 * the cells they touch. Only two things can be edited: the Origins text, through EditRole, and the
 * check state of column 0 while checks are visible.
 */
#include "gui/components/GameListModel.h"

namespace vantrel {

GameListModel::GameListModel(QObject* parent)
    : QAbstractTableModel(parent) {
    // One empty header per section, so columnCount starts at kSections.
    for (int section = 0; section < kSections; ++section)
        headers_ << QString();
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children, which is how views tell that rows are not
    // expandable.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    // Only the row is checked here; columns at or past kSections are turned away in the text roles
    // below.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GameRow& row = Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        if (index.column() >= kSections)
            return {};
        return QString::fromStdString(row.SectionText(static_cast<std::size_t>(index.column())));
    case Qt::CheckStateRole:
        // An empty value rather than Unchecked is returned while checks are hidden, so the view
        // draws no check box at all.
        if (checksVisible_ && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    // The row key and region mask are given for any column of the row.
    case RowKeyRole:
        return QString::fromStdString(row.rowKey);
    case RegionMaskRole:
        return row.regionMask;
    default:
        return {};
    }
}

bool GameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    GameRow& row = rows_[static_cast<std::size_t>(index.row())];
    // Origins accepts only EditRole, the role the region picker writes through.
    if (role == Qt::EditRole && index.column() == kOriginsSection) {
        row.columns[0] = value.toString().toStdString();
    } else if (role == Qt::CheckStateRole && index.column() == 0 && checksVisible_) {
        row.checked = value.value<Qt::CheckState>() == Qt::Checked;
    } else {
        return false;
    }
    // Only the changed role is signalled, so views repaint just what that role shows.
    Q_EMIT dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags GameListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == kOriginsSection)
        flags |= Qt::ItemIsEditable;
    if (index.column() == 0 && checksVisible_)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Anything other than horizontal display text falls back to the base class, which supplies
    // default headers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}

bool GameListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= headers_.size())
        return false;
    headers_[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

bool GameListModel::insertColumns(int column, int count, const QModelIndex& parent) {
    // A column equal to the header count appends at the end; a count below 1 is refused.
    if (parent.isValid() || column < 0 || column > headers_.size() || count < 1)
        return false;
    beginInsertColumns(parent, column, column + count - 1);
    // Every new header is empty, so inserting repeatedly at the same position gives the right
    // count in any order.
    for (int i = 0; i < count; ++i)
        headers_.insert(column, QString());
    endInsertColumns();
    return true;
}

bool GameListModel::removeColumns(int column, int count, const QModelIndex& parent) {
    // The removed range must lie wholly inside the existing headers.
    if (parent.isValid() || column < 0 || count < 1 || column + count > headers_.size())
        return false;
    beginRemoveColumns(parent, column, column + count - 1);
    headers_.remove(column, count);
    endRemoveColumns();
    return true;
}

bool GameListModel::removeRows(int row, int count, const QModelIndex& parent) {
    // The removed range must lie wholly inside the existing rows; a valid parent is refused
    // because the table is flat.
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

void GameListModel::Fill(const TGameList& games) {
    beginResetModel();
    // The old rows go before the new ones are made, so that the two lists are never held at once.
    rows_ = std::vector<GameRow>();
    rows_ = GameRow::FromGames(games);
    endResetModel();
}

void GameListModel::Fill(const TGameList& games, const std::vector<std::size_t>& positions) {
    beginResetModel();
    rows_ = std::vector<GameRow>();
    rows_ = GameRow::FromGames(games, positions);
    endResetModel();
}

int GameListModel::Append(const TGame& game) {
    // The new row's index is the old row count; with 7 rows it goes in at 7.
    const int position = rowCount();
    beginInsertRows({}, position, position);
    rows_.push_back(GameRow::FromGame(game));
    endInsertRows();
    return position;
}

void GameListModel::Replace(int row, const TGame& game) {
    GameRow& target = rows_.at(static_cast<std::size_t>(row));
    // FromGame builds a fresh row, so the check mark is kept aside and put back, and replacing a
    // game's data does not clear its mark.
    const bool checked = target.checked;
    target = GameRow::FromGame(game);
    target.checked = checked;
    // Every section of the row is signalled, because any of its texts may have changed.
    Q_EMIT dataChanged(index(row, 0), index(row, kSections - 1));
}

void GameListModel::SetRegionMask(int row, std::uint32_t mask) {
    rows_.at(static_cast<std::size_t>(row)).regionMask = mask;
    // Only the Origins cell is signalled, with the mask role, so the delegate repaints it with or
    // without the choice arrow.
    Q_EMIT dataChanged(index(row, kOriginsSection), index(row, kOriginsSection), {RegionMaskRole});
}

void GameListModel::SetChecksVisible(bool visible) {
    checksVisible_ = visible;
    // Column 0 of every row is signalled, so check boxes appear or vanish. The signal is skipped
    // when the table is empty, since index(-1, 0) would be invalid.
    if (!rows_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void GameListModel::SetChecks(const std::vector<bool>& checked) {
    // Only as many rows as both sizes allow are set: with 5 rows and 3 values, rows 3 and 4 keep
    // their marks.
    for (std::size_t i = 0; i < rows_.size() && i < checked.size(); ++i)
        rows_[i].checked = checked[i];
    if (!rows_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

} // namespace vantrel
