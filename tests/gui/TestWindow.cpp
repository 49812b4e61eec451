/*
 * Builds the window that the language tests translate: a named widget holding labels, a button, a
 * check box, a group box with a two-line label, a two-page tab widget, a menu, a line edit, an
 * editable combo box, a game list view and a section header. Each control gets an object name
 * equal to its member name. The design-time texts set here are the English texts that the tests
 * expect to see and to find in the exported english.lng.
 */
#include "TestWindow.h"

#include <QVBoxLayout>

namespace vantrel::test {
namespace {

// Sets the object name and returns the object, so each control is created and named in one
// assignment. The language keys address controls by these names.
template <class T> T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromUtf8(name));
    return object;
}

} // namespace

TestWindow::TestWindow(const QString& name) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Vantrel"));
    auto* layout = new QVBoxLayout(this);

    lbl_title = Named(new QLabel(QStringLiteral("Game Title"), this), "lbl_title");
    lbl_title->setToolTip(QStringLiteral("The title of the game"));
    lbl_indented = Named(new QLabel(QStringLiteral("  Indented"), this), "lbl_indented");
    btn_save = Named(new QPushButton(QStringLiteral("Save"), this), "btn_save");
    chk_online = Named(new QCheckBox(QStringLiteral("Online Play"), this), "chk_online");

    group_details = Named(new QGroupBox(QStringLiteral("Details"), this), "group_details");
    // Parented to the group box and laid out inside it rather than in the window's layout; the
    // export still writes its key as test_form.lbl_notes.
    lbl_notes = Named(new QLabel(QStringLiteral("First line\nSecond line"), group_details), "lbl_notes");
    (new QVBoxLayout(group_details))->addWidget(lbl_notes);

    tab_main = Named(new QTabWidget(this), "tab_main");
    // Created without a parent; addTab places them in the tab widget. Their names form the tab
    // keys, while their texts are read through tab_main.
    tab_allgames = Named(new QWidget, "tab_allgames");
    tab_mygames = Named(new QWidget, "tab_mygames");
    tab_main->addTab(tab_allgames, QStringLiteral("All Games"));
    tab_main->addTab(tab_mygames, QStringLiteral("My Games"));

    // The menu is parented to the window but not laid out. Its actions are named so that the key
    // menu_open reaches the action's text.
    menu_file = Named(new QMenu(QStringLiteral("File"), this), "menu_file");
    menu_open = Named(menu_file->addAction(QStringLiteral("Open")), "menu_open");
    // A separator-like action with the text "-", for which the export writes no line.
    menu_separator = Named(menu_file->addAction(QStringLiteral("-")), "menu_separator");

    edit_search = Named(new QLineEdit(this), "edit_search");
    edit_search->setToolTip(QStringLiteral("Search the games"));
    cbx_sort = Named(new QComboBox(this), "cbx_sort");
    // Editable, so setEditText sets the text that currentText() returns and the Text key changes.
    cbx_sort->setEditable(true);
    cbx_sort->setEditText(QStringLiteral("By Title"));

    listview_allgames = Named(new GameListView(this), "listview_allgames");
    listview_allgames->SetColumnTexts({QStringLiteral("Title"), QStringLiteral("Release"), QStringLiteral("Country")});
    header_details = Named(new SectionHeader(this), "header_details");
    header_details->SetSectionTexts({QStringLiteral("Flags"), QStringLiteral("Description")});

    // The menu and the group box's own label are left out of this list.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lbl_title, lbl_indented, btn_save, chk_online, group_details, tab_main,
                                         edit_search, cbx_sort, listview_allgames, header_details})
        layout->addWidget(widget);
}

} // namespace vantrel::test
