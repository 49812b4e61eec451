#pragma once

#include "core/app/ProgramSettings.h"
#include "core/lists/GameListColumns.h"
#include "gui/components/GameListView.h"

#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace vantrel {

// What the All Games and My Games pages share: the black frame under the turning game case, the
// filter field with its count of matching rows, and the list with its nine columns.
class GameListPage : public QWidget {
    Q_OBJECT

public:
    QFrame* frame = nullptr;
    QLineEdit* filter = nullptr;
    QLabel* filterCount = nullptr;
    GameListView* list = nullptr;

    // "Titles - N" in the first header and the order by title, as after every fill.
    void ShowCountAndSortByTitle();
    // The text of the title column's header, without the count, in the language in use.
    void SetTitlesText(const QString& text) { titlesText_ = text; }
    // "Titles - N" again once a count has shown, as after a language change.
    void RefreshTitleHeader();

    // Titles takes the room the other columns leave; they fit their contents, never below their
    // least widths.
    void FitColumns();
    // The rows as the list shows them, filter and order applied, and the header captions without
    // the title's count, for taking the list elsewhere.
    std::vector<const GameRow*> ShownRows() const;
    GameListColumns::Captions Captions() const;

    // The list as the user left it: widths, the column it is sorted by, and the font size.
    ProgramSettings::ListLayout Layout() const;
    void ApplyLayout(const ProgramSettings::ListLayout& layout);

Q_SIGNALS:
    // "Export List..." from the list's menu.
    void exportRequested();
    // The selected row changed, by the mouse (either button) or the keyboard, or the filter hid it.
    void selectionChanged();

protected:
    // A key on the list that does what a menu command does; the list must have the focus.
    void AddListKeys(std::initializer_list<QKeySequence> keys, const std::function<void()>& command);

    // A page with a font size menu also checks its item.
    virtual void SetFontSize(int points);

    // The page and its parts get the names that language files know them by.
    GameListPage(const char* pageName, const char* frameName, const char* listName, QWidget* parent);

    // "Titles - N" in the first header, without sorting.
    void ShowTitleCount();

    // Room below the list, for a page's own parts.
    QVBoxLayout* column_ = nullptr;
    QString titlesText_ = QStringLiteral("Titles");
    bool countShown_ = false;

private:
    void BuildColumns();
    void ConnectFilter();
    void RefreshFilterCount();
};

} // namespace vantrel
