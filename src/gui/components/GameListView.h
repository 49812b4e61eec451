#pragma once

#include "gui/components/GameListDelegate.h"
#include "gui/components/GameListModel.h"
#include "gui/components/GameSortFilterModel.h"

#include <QStringList>
#include <QTreeView>
#include <utility>

namespace vantrel {

// A list of games (All Games, My Games): flat rows of the nine columns, sorted by a click on a
// header, the Origins cell drawn with its flag and edited with the region picker, which opens
// when a mouse button is released over that cell. Its header columns are what the language files
// key as "HeaderSections".
class GameListView : public QTreeView {
    Q_OBJECT

public:
    // The font sizes the lists offer, in points.
    static constexpr int kSmallestFontPoints = 7;
    static constexpr int kLargestFontPoints = 12;

    explicit GameListView(QWidget* parent = nullptr);

    int ColumnCount() const;
    QString ColumnText(int column) const;
    void SetColumnText(int column, const QString& text);
    // Makes the columns exactly these.
    void SetColumnTexts(const QStringList& texts);

    GameListModel& Rows() { return rows_; }
    const GameListModel& Rows() const { return rows_; }
    GameSortFilterModel& Order() { return order_; }
    const GameSortFilterModel& Order() const { return order_; }

    // The selected row of the model, or -1.
    int SelectedRow() const;
    // Selects the row of the model, shows it at the top as far as the list can scroll, and gives
    // the list the focus.
    void SelectRowAtTop(int row);
    // "Titles - N" in the first header, the order by title, as after every fill.
    void ShowCountAndSortByTitle(const QString& titlesText);
    // The font size of the rows (points); rows are that many pixels plus 12 high.
    void SetFontSize(int points);
    int RowHeight() const { return delegate_.RowHeight(); }
    // The width the column's texts need in the rows on show.
    int ContentWidth(int column) const { return sizeHintForColumn(column); }

Q_SIGNALS:
    // The current row changed, by the mouse or the keyboard.
    void rowSelected();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void KeepOriginsUnsorted();

    GameListModel rows_;
    GameSortFilterModel order_;
    GameListDelegate delegate_;
    // The column and direction of the last order that the header offered.
    std::pair<int, Qt::SortOrder> sortedBy_{0, Qt::AscendingOrder};
};

} // namespace vantrel
