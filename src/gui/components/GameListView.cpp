/*
 * A tree view set up as a flat, single-selection table showing a GameListModel through order_,
 * which maps between view positions and model rows. Every row number in its public calls is a
 * model row and is mapped through order_ on the way in or out. Keyboard and double-click edit
 * triggers are turned off, so a Origins picker opens only when mouseReleaseEvent starts it. The
 * font size sets both the fonts and the delegate's row height. The Origins column is never left as
 * the sort column.
 */
#include "gui/components/GameListView.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vantrel {
namespace {

// The row height is the font's point size plus this amount; an 8 point font gives rows 20 pixels
// high.
constexpr int kRowHeightAboveFont = 12;
constexpr int kHeaderHeight = 19;

} // namespace

GameListView::GameListView(QWidget* parent)
    : QTreeView(parent)
    , rows_(this)
    , order_(rows_, this)
    , delegate_(this) {
    // order_ is built over rows_, so rows_ must already exist when order_ is initialised.
    setModel(&order_);
    setItemDelegate(&delegate_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSortingEnabled(true);
    header()->setSectionsMovable(false);
    // This is called after setSortingEnabled, so its handler runs after the view has already
    // sorted on the header click.
    KeepOriginsUnsorted();
    header()->setMinimumHeight(kHeaderHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(208, 224, 177));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    QPalette headerColours = header()->palette();
    headerColours.setColor(QPalette::ButtonText, QColor(55, 60, 70));
    header()->setPalette(headerColours);
    SetFontSize(kSmallestFontPoints);
    // Fires for keyboard moves as well as clicks, since any change of the current row counts.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Q_EMIT rowSelected(); });
}

void GameListView::KeepOriginsUnsorted() {
    // The view sorts first (connected when sorting was enabled); Origins has no order, so its arrow
    // would promise one: the list goes back to the order it had.
    connect(header(), &QHeaderView::sortIndicatorChanged, this, [this](int section, Qt::SortOrder order) {
        // A real sort is remembered so that an Origins click can restore it.
        if (section != GameListModel::kOriginsSection) {
            sortedBy_ = {section, order};
            return;
        }
        // Re-sorting by the remembered column also moves the header's indicator back, which emits
        // the signal again, this time for a section other than Origins.
        sortByColumn(sortedBy_.first, sortedBy_.second);
    });
}

int GameListView::ColumnCount() const {
    return rows_.columnCount();
}

QString GameListView::ColumnText(int column) const {
    return rows_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void GameListView::SetColumnText(int column, const QString& text) {
    rows_.setHeaderData(column, Qt::Horizontal, text);
}

void GameListView::SetColumnTexts(const QStringList& texts) {
    const int count = static_cast<int>(texts.size());
    // The column count is matched to the texts first, so every text below has a column to go to.
    if (ColumnCount() > count)
        rows_.removeColumns(count, ColumnCount() - count);
    else if (ColumnCount() < count)
        rows_.insertColumns(ColumnCount(), count - ColumnCount());
    for (int column = 0; column < count; ++column)
        SetColumnText(column, texts[column]);
}

int GameListView::SelectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return -1;
    // The selected view row is mapped to its model row; -1 means nothing is selected.
    return order_.mapToSource(selected.front()).row();
}

void GameListView::SelectRowAtTop(int row) {
    const QModelIndex index = order_.mapFromSource(rows_.index(row, 0));
    // An invalid index means the model row has no position in the view, and the call does nothing.
    if (!index.isValid())
        return;
    scrollTo(index, QAbstractItemView::PositionAtTop);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setFocus();
}

void GameListView::ShowCountAndSortByTitle(const QString& titlesText) {
    // With titlesText "Titles" and 120 rows, the first header reads "Titles - 120".
    SetColumnText(0, QStringLiteral("%1 - %2").arg(titlesText).arg(rows_.rowCount()));
    sortByColumn(0, Qt::AscendingOrder);
}

void GameListView::SetFontSize(int points) {
    QFont rowFont = font();
    rowFont.setPointSize(points);
    setFont(rowFont);
    QFont headerFont = rowFont;
    headerFont.setBold(true);
    header()->setFont(headerFont);
    // The row height comes from the delegate's sizeHint, so it is set there and not on the view.
    delegate_.SetRowHeight(points + kRowHeightAboveFont);
    // Uniform rows keep their first measured height until the items are laid out again.
    scheduleDelayedItemsLayout();
}

void GameListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    // The base handling runs first. A release outside every row then clears the current row, and a
    // release on a row makes that row current.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A release on an Origins cell opens its region picker straight away, the only way editing
    // starts.
    if (index.column() == GameListModel::kOriginsSection)
        edit(index, QAbstractItemView::AllEditTriggers, event);
}

} // namespace vantrel
