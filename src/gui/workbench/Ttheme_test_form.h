#pragma once

#include <QTabWidget>
#include <QWidget>

namespace vantrel {

// Sample controls on three pages, for the maintainers to see the desktop theme at work on the
// kinds of control the program uses. It has no behaviour of its own.
class Ttheme_test_form : public QWidget {
    Q_OBJECT

public:
    explicit Ttheme_test_form(QWidget* parent = nullptr);

    QTabWidget* pages = nullptr;

private:
    QWidget* BuildButtonsPage();
    QWidget* BuildListsPage();
    QWidget* BuildTextPage();
};

} // namespace vantrel
