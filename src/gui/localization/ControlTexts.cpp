/*
 * Maps the property names that language files use onto Qt objects through a constant table of
 * rows. Read and Write take the first property row whose name matches, ignoring letter case, and
 * whose predicate accepts the object. Write falls back to a writable string Qt property.
 * VisitItems and WriteItem use the item-list rows to list or set the indexed entries. Templates
 * turn member-function pointers into captureless lambdas, which convert to plain function
 * pointers, so every row is a plain constant.
 */
#include "gui/localization/ControlTexts.h"

#include "core/localization/LanguageKey.h"
#include "core/support/TextRules.h"
#include "gui/components/GameListView.h"
#include "gui/components/SectionHeader.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QStackedWidget>
#include <QTabWidget>

namespace vantrel {
namespace {

// A row of the table: a property, or an item list, of the objects that `matches` accepts. For a
// property the item index is unused.
struct Row {
    std::string_view name;
    bool isItemList;
    // The kind of object the row serves; FindProperty checks it only after the name matches.
    bool (*matches)(const QObject&);
    // Null for property rows; it is called only when isItemList is true.
    int (*count)(const QObject&);
    QString (*read)(const QObject&, int item);
    void (*write)(QObject&, int item, const QString&);
};

// Accepts subclasses as well, so a row for QAbstractButton also serves every push button and check
// box.
template <class T> bool Is(const QObject& object) {
    return qobject_cast<const T*>(&object) != nullptr;
}

// Only the exact class qualifies; a class derived from GameListView does not get the
// HeaderSections items.
template <class T> bool IsExactly(const QObject& object) {
    return object.metaObject() == &T::staticMetaObject;
}

bool IsWindow(const QObject& object) {
    const auto* widget = qobject_cast<const QWidget*>(&object);
    return widget != nullptr && widget->isWindow();
}

// The tab widget that shows the object as one of its pages, if any: a page's parent is the tab
// widget's internal stack.
QTabWidget* TabWidgetOf(const QObject& object) {
    const auto* page = qobject_cast<const QWidget*>(&object);
    const auto* stack = page != nullptr ? qobject_cast<const QStackedWidget*>(page->parent()) : nullptr;
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parent()) : nullptr;
    // The indexOf check leaves out other widgets that happen to sit in the same stack without
    // being pages of the tab widget.
    return tabs != nullptr && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

bool IsTabPage(const QObject& object) {
    return TabWidgetOf(object) != nullptr;
}

template <class T, auto Get, auto Set>
constexpr Row Property(std::string_view name, bool (*matches)(const QObject&) = &Is<T>) {
    // Get and Set are template arguments, so the lambdas capture nothing and convert to the row's
    // function pointers.
    return Row{name,
               false,
               matches,
               nullptr,
               [](const QObject& object, int) { return (static_cast<const T&>(object).*Get)(); },
               [](QObject& object, int, const QString& text) { (static_cast<T&>(object).*Set)(text); }};
}

template <class T, auto Count, auto Get, auto Set> constexpr Row ItemList(std::string_view name) {
    return Row{name,
               true,
               &IsExactly<T>,
               [](const QObject& object) { return (static_cast<const T&>(object).*Count)(); },
               [](const QObject& object, int item) { return (static_cast<const T&>(object).*Get)(item); },
               [](QObject& object, int item, const QString& text) { (static_cast<T&>(object).*Set)(item, text); }};
}

QString TabText(const QObject& page, int) {
    const QTabWidget* tabs = TabWidgetOf(page);
    // This is reached only through the IsTabPage row, so tabs is never null here.
    return tabs->tabText(tabs->indexOf(static_cast<const QWidget*>(&page)));
}

void SetTabText(QObject& page, int, const QString& text) {
    QTabWidget* tabs = TabWidgetOf(page);
    tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(&page)), text);
}

// An action without a tool tip of its own shows its text as one; that is no text to translate.
QString ActionToolTip(const QObject& object, int) {
    const auto& action = static_cast<const QAction&>(object);
    // A fresh action with the same texts yields the tool tip Qt derives on its own. For an action
    // with text "Open" and no tip of its own, both tips are equal, so an empty text is read and
    // nothing is exported for it.
    QAction plain;
    plain.setText(action.text());
    plain.setIconText(action.iconText());
    return action.toolTip() == plain.toolTip() ? QString() : action.toolTip();
}

void SetActionToolTip(QObject& object, int, const QString& text) {
    static_cast<QAction&>(object).setToolTip(text);
}

// For each name the first row whose kind of object matches wins, so the more particular kinds
// come first: a menu is a window too, and a tab page may be any widget.
const Row kRows[] = {
    Property<QMenu, &QMenu::title, &QMenu::setTitle>("Caption"),
    Property<QWidget, &QWidget::windowTitle, &QWidget::setWindowTitle>("Caption", &IsWindow),
    Row{"Caption", false, &IsTabPage, nullptr, &TabText, &SetTabText},
    Property<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>("Caption"),
    Property<QLabel, &QLabel::text, &QLabel::setText>("Caption"),
    Property<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>("Caption"),
    Property<QAction, &QAction::text, &QAction::setText>("Caption"),
    Property<QWidget, &QWidget::toolTip, &QWidget::setToolTip>("Hint"),
    Row{"Hint", false, &Is<QAction>, nullptr, &ActionToolTip, &SetActionToolTip},
    Property<QLineEdit, &QLineEdit::text, &QLineEdit::setText>("Text"),
    // What a screen reader says of a control whose text says nothing (a picture button, a list).
    Property<QWidget, &QWidget::accessibleName, &QWidget::setAccessibleName>("AccessibleName"),
    Property<QComboBox, &QComboBox::currentText, &QComboBox::setCurrentText>("Text"),
    ItemList<GameListView, &GameListView::ColumnCount, &GameListView::ColumnText, &GameListView::SetColumnText>(
        "HeaderSections"),
    ItemList<SectionHeader, &SectionHeader::SectionCount, &SectionHeader::SectionText, &SectionHeader::SetSectionText>(
        "Sections"),
};

// Linear scan over the property rows only; item-list rows are skipped even when their name
// matches.
const Row* FindProperty(const QObject& object, std::string_view property) {
    for (const Row& row : kRows)
        if (!row.isItemList && EqualsIgnoreCase(row.name, property) && row.matches(object))
            return &row;
    return nullptr;
}

// Writes only string properties. The objectName property is refused because components are looked
// up by their object names, and a language file could otherwise rename one. It returns the result
// of QMetaProperty::write.
bool WriteQtProperty(QObject& object, std::string_view name, const QString& text) {
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const std::string_view propertyName = property.name();
        if (EqualsIgnoreCase(propertyName, name) && propertyName != "objectName" && property.isWritable() &&
            property.metaType() == QMetaType::fromType<QString>())
            return property.write(&object, text);
    }
    return false;
}

} // namespace

std::optional<QString> ControlTexts::Read(const QObject& object, std::string_view property) {
    const Row* row = FindProperty(object, property);
    if (row == nullptr)
        return std::nullopt;
    // Property rows ignore the item index, so 0 is passed.
    return row->read(object, 0);
}

bool ControlTexts::Write(QObject& object, std::string_view property, const QString& text) {
    const Row* row = FindProperty(object, property);
    if (row == nullptr)
        return WriteQtProperty(object, property, text);
    row->write(object, 0, text);
    return true;
}

void ControlTexts::VisitItems(const QObject& object, const ItemVisitor& visit) {
    for (const Row& row : kRows) {
        if (!row.isItemList || !row.matches(object))
            continue;
        // The count is read once per row, before any item is visited.
        const int count = row.count(object);
        for (int item = 0; item < count; ++item)
            visit(row.name, item, row.read(object, item));
    }
}

bool ControlTexts::WriteItem(QObject& object, std::string_view propertyPath, const QString& text) {
    bool written = false;
    for (const Row& row : kRows) {
        // The row's name only has to occur somewhere in the path. For
        // "HeaderSections.Item[2].Text" the name "Sections" also occurs, but the SectionHeader row
        // accepts only an exact SectionHeader, so on a GameListView only the HeaderSections row
        // writes.
        if (!row.isItemList || !row.matches(object) || propertyPath.find(row.name) == std::string_view::npos)
            continue;
        const int item = LanguageKey::ItemIndex(propertyPath);
        // An index outside 0 to count-1, a negative one included, is skipped without writing.
        if (item >= 0 && item < row.count(object)) {
            row.write(object, item, text);
            written = true;
        }
    }
    return written;
}

} // namespace vantrel
