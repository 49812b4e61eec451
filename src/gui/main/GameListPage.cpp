/*
 * Builds the shared part of a game list page: a fixed black frame on the left and, on the right, a
 * filter row over a GameListView whose nine columns come from the kListColumns table. The
 * constructor builds the columns and connects the filter before relaying selection changes. The
 * filter field sets the filter word on the list's sort-filter model, and every change to that
 * model's rows refreshes the "shown of all" label. The title column's caption is kept apart in
 * titlesText_ so that the count can be added to it and rebuilt later, and so that exports get it
 * without the count.
 */
#include "gui/main/GameListPage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>

namespace vantrel {
namespace {

// The list columns by section index; the Origins column (section 1) shows after Release.
struct ListColumn {
    // Header text, starting width and the least width the user may drag the column to, in pixels.
    const char* caption;
    int width;
    int minimumWidth;
};
constexpr ListColumn kListColumns[] = {
    {"Titles", 125, 37},   {"Origins", 100, 66}, {"Release", 60, 51}, {"Genre", 85, 42}, {"Publisher", 80, 59},
    {"Developer", 80, 63}, {"Rating", 44, 44},   {"Players", 50, 50}, {"ESRB", 48, 37},
};
constexpr int kMaximumColumnWidth = 10000;

QFrame* BlackFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("background: black;"));
    frame->setFixedSize(104, 144);
    return frame;
}

} // namespace

GameListPage::GameListPage(const char* pageName, const char* frameName, const char* listName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QLatin1String(pageName));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    frame = BlackFrame(this, frameName);
    layout->addWidget(frame, 0, Qt::AlignTop);

    column_ = new QVBoxLayout;
    auto* filterRow = new QHBoxLayout;
    // The first nine characters of the list's name are dropped and its underscores removed, so a
    // name "abcdefgh_x_y" gives the suffix "xy" for the filter's object names.
    const QString listId = QString(QLatin1String(listName)).mid(9).remove(QLatin1Char('_'));
    filter = new QLineEdit(this);
    filter->setAccessibleName(QStringLiteral("Filter"));
    filter->setObjectName(QStringLiteral("edit_filter_") + listId);
    filter->setPlaceholderText(QStringLiteral("Filter by title or any column (Ctrl+F)"));
    filter->setClearButtonEnabled(true);
    filterCount = new QLabel(this);
    filterCount->setObjectName(QStringLiteral("lbl_filter_") + listId);
    filterRow->addWidget(filter, 1);
    filterRow->addWidget(filterCount);
    column_->addLayout(filterRow);

    list = new GameListView(this);
    list->setObjectName(QLatin1String(listName));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    BuildColumns();
    column_->addWidget(list, 1);
    layout->addLayout(column_, 1);
    ConnectFilter();
    // A right click selects too, and every change of the selected row counts, however it came.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GameListPage::selectionChanged);
    connect(list, &GameListView::rowSelected, this, &GameListPage::selectionChanged);
}

void GameListPage::BuildColumns() {
    QStringList captions;
    for (const ListColumn& column : kListColumns)
        captions << QLatin1String(column.caption);
    list->SetColumnTexts(captions);
    QHeaderView* header = list->header();
    // Only the visual order changes; section indices, and so the indices into kListColumns, stay
    // as in the table.
    header->moveSection(2, 1); // Release shows before Origins
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The header's shared minimum is zero so that the per-column minimums, enforced by the lambda
    // below, are the only limit.
    header->setMinimumSectionSize(0);
    header->setMaximumSectionSize(kMaximumColumnWidth);
    for (int section = 0; section < static_cast<int>(std::size(kListColumns)); ++section)
        list->setColumnWidth(section, kListColumns[section].width);
    // Each column keeps its own minimum width, which the header only knows for all columns alike.
    connect(header, &QHeaderView::sectionResized, this, [header](int section, int, int size) {
        // Resizing back to the minimum emits sectionResized again, but with size equal to the
        // minimum, so it stops there.
        if (section >= 0 && section < static_cast<int>(std::size(kListColumns)) &&
            size < kListColumns[section].minimumWidth)
            header->resizeSection(section, kListColumns[section].minimumWidth);
    });
}

void GameListPage::FitColumns() {
    // Section 0 stretches, so only the other columns are fitted, each to the largest of its
    // contents, its header text and its table minimum.
    for (int section = 1; section < static_cast<int>(std::size(kListColumns)); ++section)
        list->setColumnWidth(
            section, std::max(list->ContentWidth(section),
                              std::max(list->header()->sectionSizeHint(section), kListColumns[section].minimumWidth)));
}

std::vector<const GameRow*> GameListPage::ShownRows() const {
    const GameSortFilterModel& order = list->Order();
    std::vector<const GameRow*> rows;
    rows.reserve(static_cast<std::size_t>(order.rowCount()));
    for (int row = 0; row < order.rowCount(); ++row)
        rows.push_back(&list->Rows().Row(order.mapToSource(order.index(row, 0)).row()));
    return rows;
}

GameListColumns::Captions GameListPage::Captions() const {
    GameListColumns::Captions captions;
    // Taken from titlesText_, not from the header, whose text may carry " - N".
    captions[0] = titlesText_.toStdString();
    for (std::size_t section = 1; section < captions.size(); ++section)
        captions[section] = list->ColumnText(static_cast<int>(section)).toStdString();
    return captions;
}

ProgramSettings::ListLayout GameListPage::Layout() const {
    ProgramSettings::ListLayout layout;
    // One width per table column, including the stretched Titles column.
    for (int section = 0; section < static_cast<int>(std::size(kListColumns)); ++section)
        layout.widths.push_back(list->columnWidth(section));
    layout.sortSection = list->header()->sortIndicatorSection();
    layout.descending = list->header()->sortIndicatorOrder() == Qt::DescendingOrder;
    layout.fontPoints = list->font().pointSize();
    return layout;
}

void GameListPage::ApplyLayout(const ProgramSettings::ListLayout& layout) {
    // A stored size outside the view's range is ignored and the current font kept.
    if (layout.fontPoints >= GameListView::kSmallestFontPoints && layout.fontPoints <= GameListView::kLargestFontPoints)
        SetFontSize(layout.fontPoints);
    // Titles stretches; the others get their widths back.
    for (int section = 1; section < static_cast<int>(layout.widths.size()); ++section)
        list->setColumnWidth(section, layout.widths[section]);
    // Applied last, after the widths, with the stored section and direction.
    list->sortByColumn(layout.sortSection, layout.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void GameListPage::SetFontSize(int points) {
    list->SetFontSize(points);
}

void GameListPage::AddListKeys(std::initializer_list<QKeySequence> keys, const std::function<void()>& command) {
    // Parented to the list, with WidgetShortcut, so the keys work only while the list has the
    // focus.
    auto* action = new QAction(list);
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(action);
    connect(action, &QAction::triggered, this, command);
}

void GameListPage::ConnectFilter() {
    // Each keystroke in the filter changes the word on the sort-filter model, then the count.
    connect(filter, &QLineEdit::textChanged, this, [this](const QString& word) {
        list->Order().SetFilterWord(word);
        RefreshFilterCount();
    });
    // Escape in the filter field clears it; Ctrl+F on the page goes to it.
    auto* clear = new QAction(filter);
    clear->setShortcut(QKeySequence(Qt::Key_Escape));
    clear->setShortcutContext(Qt::WidgetShortcut);
    filter->addAction(clear);
    connect(clear, &QAction::triggered, filter, &QLineEdit::clear);
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(find);
    connect(find, &QAction::triggered, filter, [this] {
        filter->setFocus();
        filter->selectAll();
    });
    const auto refresh = [this] { RefreshFilterCount(); };
    // Rows can come and go without the filter word changing, as on a refill, so every change of
    // the model's rows updates the count.
    connect(&list->Order(), &QAbstractItemModel::rowsInserted, this, refresh);
    connect(&list->Order(), &QAbstractItemModel::rowsRemoved, this, refresh);
    connect(&list->Order(), &QAbstractItemModel::modelReset, this, refresh);
    connect(&list->Order(), &QAbstractItemModel::layoutChanged, this, refresh);
}

void GameListPage::RefreshFilterCount() {
    const int all = list->Rows().rowCount();
    const int shown = list->Order().rowCount();
    // Empty while nothing is hidden; with 12 of 40 rows matching it reads "12 of 40".
    filterCount->setText(shown == all ? QString() : QStringLiteral("%1 of %2").arg(shown).arg(all));
}

void GameListPage::ShowCountAndSortByTitle() {
    list->ShowCountAndSortByTitle(titlesText_);
    // Remembered so RefreshTitleHeader can put the count back after the title text changes.
    countShown_ = true;
}

void GameListPage::ShowTitleCount() {
    // With a title text "Titles" and 40 rows the header reads "Titles - 40"; the count is of all
    // rows, not just those the filter shows.
    list->SetColumnText(0, QStringLiteral("%1 - %2").arg(titlesText_).arg(list->Rows().rowCount()));
    countShown_ = true;
}

void GameListPage::RefreshTitleHeader() {
    // Nothing is added until a count has been shown once.
    if (countShown_)
        ShowTitleCount();
}

} // namespace vantrel
