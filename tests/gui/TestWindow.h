#pragma once

#include "gui/components/GameListView.h"
#include "gui/components/SectionHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace vantrel::test {

// A window with a control of every kind the language files reach, named and captioned as a
// window's designer would, in English.
class TestWindow : public QWidget {
public:
    explicit TestWindow(const QString& name = QStringLiteral("test_form"));

    QLabel* lbl_title;
    QLabel* lbl_indented;
    QPushButton* btn_save;
    QCheckBox* chk_online;
    QGroupBox* group_details;
    QLabel* lbl_notes;
    QTabWidget* tab_main;
    QWidget* tab_allgames;
    QWidget* tab_mygames;
    QMenu* menu_file;
    QAction* menu_open;
    QAction* menu_separator;
    QLineEdit* edit_search;
    QComboBox* cbx_sort;
    GameListView* listview_allgames;
    SectionHeader* header_details;
};

} // namespace vantrel::test
