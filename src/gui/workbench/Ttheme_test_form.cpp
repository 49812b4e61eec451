/*
 * Builds a standalone window of sample controls spread over three tabs, so the desktop theme can
 * be judged on each kind of control. The constructor creates the tab widget and asks each
 * Build…Page method in turn for a finished page. Each builder returns a widget whose controls are
 * owned through Qt parenting, so nothing is freed by hand. No control is connected to any handler.
 */
#include "gui/workbench/Ttheme_test_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrel {

Ttheme_test_form::Ttheme_test_form(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("theme_test_form"));
    setWindowTitle(QStringLiteral("Theme Test"));
    resize(400, 320);
    auto* layout = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    pages->addTab(BuildButtonsPage(), QStringLiteral("Buttons"));
    pages->addTab(BuildListsPage(), QStringLiteral("Lists"));
    pages->addTab(BuildTextPage(), QStringLiteral("Text"));
    layout->addWidget(pages);
}

QWidget* Ttheme_test_form::BuildButtonsPage() {
    // The page starts out with the form as its parent, and addTab then places it under the tab
    // widget. Its controls are parented to the page, so they move with it.
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QPushButton(QStringLiteral("Button"), page));
    layout->addWidget(new QCheckBox(QStringLiteral("Check box"), page));
    auto* group = new QGroupBox(QStringLiteral("Group"), page);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(new QRadioButton(QStringLiteral("First choice"), group));
    choices->addWidget(new QRadioButton(QStringLiteral("Second choice"), group));
    layout->addWidget(group);
    // The stretch takes up the spare height, which keeps the controls at the top of the page.
    layout->addStretch();
    return page;
}

QWidget* Ttheme_test_form::BuildListsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* combo = new QComboBox(page);
    combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    layout->addWidget(combo);
    auto* list = new QListWidget(page);
    list->addItems({QStringLiteral("First"), QStringLiteral("Second")});
    layout->addWidget(list);
    auto* tree = new QTreeWidget(page);
    tree->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Genre")});
    tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Sample"), QStringLiteral("Action")}));
    layout->addWidget(tree);
    return page;
}

QWidget* Ttheme_test_form::BuildTextPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLineEdit(QStringLiteral("Line"), page));
    layout->addWidget(new QPlainTextEdit(QStringLiteral("Text"), page));
    auto* progress = new QProgressBar(page);
    // A value of 40 in the default range of 0 to 100 gives a part-filled bar, so both the filled
    // and the empty look of the theme can be seen.
    progress->setValue(40);
    layout->addWidget(progress);
    layout->addWidget(new QSlider(Qt::Horizontal, page));
    return page;
}

} // namespace vantrel
