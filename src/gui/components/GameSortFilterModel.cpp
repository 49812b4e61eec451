/*
 * Keeps a sorted, filtered view of a GameListModel as a flat proxy. shown_ lists source row
 * numbers in display order, and proxyRows_ maps each source row back to its place or to -1. The
 * source's reset, insert, remove and data-change signals update the per-row keys and search texts
 * in step with the list. They then hide rejected rows and merge newly accepted ones, each a
 * contiguous run at a time with begin/end notifications. While a run is announced, changing_ makes
 * rowCount and SourceRowAt read a blend of shown_ and next_. Sorting goes through Reorder, which
 * moves persistent indexes with their source rows.
 */
#include "gui/components/GameSortFilterModel.h"

#include "core/support/RunSideBySide.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace vantrel {
namespace {

// The section whose keys order by a column: none (row numbers) left of the first column; columns
// right of the list's sections order nothing, as the origin does.
std::optional<std::size_t> KeySection(int column) {
    if (column < 0)
        return std::nullopt;
    if (column >= GameListModel::kSections)
        return GameListModel::kOriginsSection;
    return static_cast<std::size_t>(column);
}

// Qt sends an empty role list when every role may have changed, so that counts as a text change
// too.
bool ChangesTexts(const QList<int>& roles) {
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}

} // namespace

GameSortFilterModel::GameSortFilterModel(GameListModel& rows, QObject* parent)
    : QAbstractProxyModel(parent)
    , rows_(rows) {
    setSourceModel(&rows_);
    ConnectSource();
    // This beginResetModel is closed by the endResetModel at the end of SourceReset, which builds
    // keys, texts and shown rows for whatever the list already holds.
    beginResetModel();
    SourceReset();
}

void GameSortFilterModel::ConnectSource() {
    connect(&rows_, &QAbstractItemModel::modelAboutToBeReset, this, &GameSortFilterModel::SourceAboutToBeReset);
    connect(&rows_, &QAbstractItemModel::modelReset, this, &GameSortFilterModel::SourceReset);
    connect(&rows_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { SourceRowsInserted(first, last); });
    connect(&rows_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { SourceRowsAboutToBeRemoved(first, last); });
    connect(&rows_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { SourceRowsRemoved(first, last); });
    connect(&rows_, &QAbstractItemModel::dataChanged, this, &GameSortFilterModel::SourceDataChanged);
    // Vertical header changes are dropped, since source row numbers are not the proxy's row
    // places.
    connect(&rows_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    Q_EMIT headerDataChanged(orientation, first, last);
            });
    // Columns are neither reordered nor filtered, so column changes are repeated with the same
    // numbers.
    connect(&rows_, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
    connect(&rows_, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(&rows_, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveColumns({}, first, last); });
    connect(&rows_, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
}

QModelIndex GameSortFilterModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GameSortFilterModel::parent(const QModelIndex&) const {
    return {};
}

int GameSortFilterModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Mid-run, the rows on show are shown_[0, headCount_) followed by next_[tailStart_, end). For
    // example, headCount_ 3, next_ of size 2 and tailStart_ 1 give 4 rows.
    if (changing_)
        return static_cast<int>(headCount_ + next_.size() - tailStart_);
    return static_cast<int>(shown_.size());
}

int GameSortFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.columnCount();
}

bool GameSortFilterModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0;
}

int GameSortFilterModel::SourceRowAt(int proxyRow) const {
    const auto row = static_cast<std::size_t>(proxyRow);
    // Places below headCount_ still read the old vector; later places are offset into next_, so
    // place headCount_ maps to next_[tailStart_].
    if (!changing_ || row < headCount_)
        return shown_[row];
    return next_[tailStart_ + row - headCount_];
}

QModelIndex GameSortFilterModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || proxyIndex.row() >= rowCount())
        return {};
    return rows_.index(SourceRowAt(proxyIndex.row()), proxyIndex.column());
}

QModelIndex GameSortFilterModel::mapFromSource(const QModelIndex& sourceIndex) const {
    // proxyRows_ has one entry per source row; a hidden row's -1 makes index() return an invalid
    // index.
    if (!sourceIndex.isValid() || sourceIndex.row() >= static_cast<int>(proxyRows_.size()))
        return {};
    if (!changing_)
        return index(proxyRows_[static_cast<std::size_t>(sourceIndex.row())], sourceIndex.column());
    // Only while rows come or go a run at a time, when the places are not worked out yet.
    for (int row = 0; row < rowCount(); ++row)
        if (SourceRowAt(row) == sourceIndex.row())
            return index(row, sourceIndex.column());
    return {};
}

QVariant GameSortFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal)
        return rows_.headerData(section, orientation, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool GameSortFilterModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    return orientation == Qt::Horizontal && rows_.setHeaderData(section, orientation, value, role);
}

bool GameSortFilterModel::Accepts(int sourceRow) const {
    const auto row = static_cast<std::size_t>(sourceRow);
    // keys_ and searchTexts_ are indexed by source row, so the insert and remove handlers keep
    // them the same length as the list.
    return filter_.Matches(rows_.Rows()[row], searchTexts_.Text(row));
}

void GameSortFilterModel::RebuildProxyRows() {
    // Each source row starts at -1 (hidden), and only rows in shown_ get a place, so shown_ must
    // hold each source row at most once.
    proxyRows_.assign(rows_.Rows().size(), -1);
    for (std::size_t row = 0; row < shown_.size(); ++row)
        proxyRows_[static_cast<std::size_t>(shown_[row])] = static_cast<int>(row);
}

void GameSortFilterModel::PrepareRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        const GameRow& data = rows_.Row(row);
        // Refreshes each row's prepared key and search text, so later Accepts and key comparisons
        // see the new data.
        keys_.Update(static_cast<std::size_t>(row), data);
        searchTexts_.Update(static_cast<std::size_t>(row), data);
    }
}

void GameSortFilterModel::SetFilterWord(const QString& word) {
    GameRowFilter next(word.toStdString());
    // Narrows compares against the old filter, so it must be asked before filter_ is replaced.
    const bool narrows = next.Narrows(filter_);
    filter_ = std::move(next);
    // The rows in list order, which is the order of their texts in memory.
    std::vector<char> keep(shown_.size());
    for (std::size_t row = 0; row < proxyRows_.size(); ++row)
        if (const int place = proxyRows_[row]; place >= 0)
            keep[static_cast<std::size_t>(place)] = Accepts(static_cast<int>(row));
    HideRows(keep);
    // A word that contains the previous one keeps no row that was hidden.
    if (narrows)
        return;
    // Rows that were hidden are sorted among themselves, so ShowRows can merge them in one pass.
    std::vector<int> additions;
    for (int row = 0; row < static_cast<int>(proxyRows_.size()); ++row)
        if (proxyRows_[static_cast<std::size_t>(row)] < 0 && Accepts(row))
            additions.push_back(row);
    keys_.SortStably(additions, Ascending());
    ShowRows(additions);
}

void GameSortFilterModel::sort(int column, Qt::SortOrder order) {
    // Columns that map to the same key section, such as two columns past the list's sections, both
    // on the origin section, keep the keys already built.
    const bool sameKeys = KeySection(column) == keys_.Section();
    const bool sameColumn = column == sortColumn_;
    const bool turned = sameColumn && order != sortOrder_;
    // The view asks again for the order it has just set.
    if (sameColumn && !turned)
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    if (!sameKeys)
        keys_ = GameSortKeys(rows_.Rows(), KeySection(column));
    // Starting from the current order lets the stable sort leave rows with equal keys where they
    // were shown.
    std::vector<int> ordered = shown_;
    // The shown rows are sorted by the column already: the other direction needs no comparisons.
    if (turned)
        keys_.Turn(ordered);
    else
        keys_.SortStably(ordered, Ascending());
    Reorder(std::move(ordered));
}

std::vector<int> GameSortFilterModel::SourceRowsInOrder() const {
    std::vector<int> rows(rows_.Rows().size());
    std::iota(rows.begin(), rows.end(), 0);
    // With no sort column (-1), the rows stay in list order.
    if (sortColumn_ >= 0)
        keys_.SortStably(rows, Ascending());
    return rows;
}

void GameSortFilterModel::Reorder(std::vector<int> shown) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is recorded by its source row before shown_ changes, then pointed at
    // that row's new place; an invalid index stays invalid.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<int, int>> cells;
    cells.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        cells.emplace_back(index.isValid() ? SourceRowAt(index.row()) : -1, index.column());
    shown_ = std::move(shown);
    RebuildProxyRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [row, column] : cells)
        after.append(row < 0 ? QModelIndex() : index(proxyRows_[static_cast<std::size_t>(row)], column));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GameSortFilterModel::HideRows(const std::vector<char>& keep) {
    next_.clear();
    for (std::size_t place = 0; place < shown_.size(); ++place)
        if (keep[place])
            next_.push_back(shown_[place]);
    // Nothing is hidden: no signals are sent and shown_ stays as it is.
    if (next_.size() == shown_.size())
        return;
    // From the end backwards, so that the rows above each run keep their places while it goes.
    changing_ = true;
    headCount_ = shown_.size();
    tailStart_ = next_.size();
    // For example, shown_ a b c d e with keep 1 0 1 0 0 gives next_ a c. Places 3-4 are removed
    // first (headCount_ 5 to 3, showing a b c), then place 1 with tailStart_ 1 (headCount_ 2 to 1,
    // showing a c).
    std::size_t place = shown_.size();
    while (place > 0) {
        // Kept rows after the current run are served from next_'s tail, so tailStart_ steps back
        // one per kept row.
        for (; place > 0 && keep[place - 1]; --place)
            --tailStart_;
        headCount_ = place;
        const std::size_t end = place;
        while (place > 0 && !keep[place - 1])
            --place;
        if (place == end)
            continue;
        // Between begin and end the view still holds the run, because headCount_ is its end;
        // lowering headCount_ to its start makes rowCount drop by exactly the run's length.
        beginRemoveRows({}, static_cast<int>(place), static_cast<int>(end) - 1);
        headCount_ = place;
        endRemoveRows();
    }
    shown_.swap(next_);
    changing_ = false;
    RebuildProxyRows();
}

void GameSortFilterModel::ShowRows(const std::vector<int>& additions) {
    if (additions.empty())
        return;
    // Flags by source row, so that added rows can be told apart from shown ones inside the merged
    // order.
    std::vector<char> added(proxyRows_.size());
    for (const int row : additions)
        added[static_cast<std::size_t>(row)] = 1;
    // Merge needs both inputs in the current sort order: shown_ already is, and every caller sorts
    // additions first.
    next_ = keys_.Merge(shown_, additions, Ascending());
    changing_ = true;
    std::size_t place = shown_.size();
    std::size_t merged = next_.size();
    headCount_ = place;
    tailStart_ = merged;
    // For example, shown_ a c with additions b d merges to a b c d. d goes in at place 2 (view a c
    // d), then b at place 1 with tailStart_ 1 (view a b c d). place walks back through shown_ once
    // for each merged row that was already shown.
    while (merged > 0) {
        for (; merged > 0 && !added[static_cast<std::size_t>(next_[merged - 1])]; --merged)
            --place;
        headCount_ = place;
        tailStart_ = merged;
        const std::size_t end = merged;
        while (merged > 0 && added[static_cast<std::size_t>(next_[merged - 1])])
            --merged;
        if (merged == end)
            continue;
        // Before endInsertRows the view is shown_[0, place) plus next_ from end; moving tailStart_
        // to the run's start adds exactly end - merged rows at place.
        beginInsertRows({}, static_cast<int>(place), static_cast<int>(place + end - merged) - 1);
        tailStart_ = merged;
        endInsertRows();
    }
    shown_.swap(next_);
    changing_ = false;
    RebuildProxyRows();
}

void GameSortFilterModel::ResortChanged(const std::vector<int>& changed) {
    const bool ascending = Ascending();
    // A row counts as out of place only if a neighbour strictly belongs on its other side, so rows
    // with equal keys cause no layout change.
    const auto outOfPlace = [&](int row) {
        const auto place = static_cast<std::size_t>(proxyRows_[static_cast<std::size_t>(row)]);
        return (place > 0 && keys_.Before(row, shown_[place - 1], ascending)) ||
               (place + 1 < shown_.size() && keys_.Before(shown_[place + 1], row, ascending));
    };
    if (std::none_of(changed.begin(), changed.end(), outOfPlace))
        return;
    std::vector<char> moving(proxyRows_.size());
    for (const int row : changed)
        moving[static_cast<std::size_t>(row)] = 1;
    // The staying rows keep their keys and so stay sorted; only the changed rows are sorted and
    // merged back in.
    std::vector<int> staying;
    for (const int row : shown_)
        if (!moving[static_cast<std::size_t>(row)])
            staying.push_back(row);
    std::vector<int> moved = changed;
    keys_.SortStably(moved, ascending);
    Reorder(keys_.Merge(staying, moved, ascending));
}

void GameSortFilterModel::SourceAboutToBeReset() {
    beginResetModel();
}

void GameSortFilterModel::SourceReset() {
    // The keys and texts are made once while filling, side by side, then the rows are sorted once.
    const std::vector<GameRow>& rows = rows_.Rows();
    // The two tasks fill separate members; the flag compares the row count with
    // GameRow::kRowsWorthSharing.
    RunSideBySide(
        rows.size() >= GameRow::kRowsWorthSharing, [&] { keys_ = GameSortKeys(rows, KeySection(sortColumn_)); },
        [&] { searchTexts_.Assign(rows); });
    shown_.clear();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        if (Accepts(row))
            shown_.push_back(row);
    if (sortColumn_ >= 0)
        keys_.SortStably(shown_, Ascending());
    RebuildProxyRows();
    // Closes the reset opened by SourceAboutToBeReset or by the constructor.
    endResetModel();
}

void GameSortFilterModel::SourceRowsInserted(int first, int last) {
    const int count = last - first + 1;
    // Source rows from first on moved down by count, so the numbers in shown_ follow them. For
    // example, with first 2 and last 3, shown row 5 becomes 7.
    for (int& row : shown_)
        if (row >= first)
            row += count;
    const auto position = static_cast<std::size_t>(first);
    const auto inserted = std::span(rows_.Rows()).subspan(position, static_cast<std::size_t>(count));
    keys_.Insert(position, inserted);
    searchTexts_.Insert(position, inserted);
    // Rebuilt before Accepts and ShowRows so that proxyRows_ has the new size, with the inserted
    // rows at -1.
    RebuildProxyRows();
    std::vector<int> additions;
    for (int row = first; row <= last; ++row)
        if (Accepts(row))
            additions.push_back(row);
    keys_.SortStably(additions, Ascending());
    ShowRows(additions);
}

void GameSortFilterModel::SourceRowsAboutToBeRemoved(int first, int last) {
    // Hidden now, while the source still holds the rows, so views see the proxy rows go before the
    // source rows vanish.
    std::vector<char> keep(shown_.size());
    for (std::size_t place = 0; place < shown_.size(); ++place)
        keep[place] = shown_[place] < first || shown_[place] > last;
    HideRows(keep);
}

void GameSortFilterModel::SourceRowsRemoved(int first, int last) {
    const int count = last - first + 1;
    keys_.Erase(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    searchTexts_.Erase(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    // No shown row lies in [first, last] any more; rows after the range move up by count.
    for (int& row : shown_)
        if (row > last)
            row -= count;
    RebuildProxyRows();
}

void GameSortFilterModel::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QList<int>& roles) {
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const int first = topLeft.row();
    // Clamped to the source rows the proxy knows of.
    const int last = std::min(bottomRight.row(), static_cast<int>(proxyRows_.size()) - 1);
    const bool textsChanged = ChangesTexts(roles);
    if (textsChanged)
        PrepareRows(first, last);
    // This is false when there is no sort column (-1).
    const bool sortColumnChanged = topLeft.column() <= sortColumn_ && sortColumn_ <= bottomRight.column();
    std::vector<char> keep(shown_.size(), 1);
    std::vector<int> changed, resorted, additions;
    for (int row = first; row <= last; ++row) {
        const int place = proxyRows_[static_cast<std::size_t>(row)];
        if (!textsChanged) {
            if (place >= 0)
                changed.push_back(row);
        } else if (place >= 0 && !Accepts(row)) {
            keep[static_cast<std::size_t>(place)] = 0;
        } else if (place >= 0) {
            (sortColumnChanged ? resorted : changed).push_back(row);
        } else if (Accepts(row)) {
            additions.push_back(row);
        }
    }
    // Hiding comes first, so ResortChanged and the place lookups below work on the places left
    // after the removals.
    HideRows(keep);
    if (!resorted.empty())
        ResortChanged(resorted);
    changed.insert(changed.end(), resorted.begin(), resorted.end());
    if (!changed.empty()) {
        // One dataChanged spans the lowest to the highest place among the changed rows, rows
        // between them included.
        int top = rowCount(), bottom = -1;
        for (const int row : changed) {
            top = std::min(top, proxyRows_[static_cast<std::size_t>(row)]);
            bottom = std::max(bottom, proxyRows_[static_cast<std::size_t>(row)]);
        }
        Q_EMIT dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()), roles);
    }
    keys_.SortStably(additions, Ascending());
    ShowRows(additions);
}

} // namespace vantrel
