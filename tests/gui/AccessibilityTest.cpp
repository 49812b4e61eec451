/*
 * Shows the main window with two generated games and checks, once in English and once in German,
 * that a screen reader finds a name on every focusable visible control of each of the five tabs,
 * and that the turning case's accessible name follows the selected game. The fixture's members are
 * built in their declaration order, so main exists before language reads its settings, and the
 * German language file is written only in the constructor body, after both exist. The German run
 * switches through the settings tab's language box after the window is exposed and before any tab
 * is checked.
 */
#include "GuiDoubles.h"
#include "gui/main/Tmain_form.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The controls a screen reader stops at that announce nothing: every widget that takes the focus
// or that a user acts on, without an accessible name.
QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    // findChildren searches recursively by default, so widgets nested inside tab pages and group
    // boxes are included.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Hidden widgets are skipped, so each call checks only the controls of the tab on show.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // A widget without an accessible interface, or one that reports itself invisible, gives a
        // screen reader nothing to stop at.
        if (accessible == nullptr || accessible->state().invisible)
            continue;
        // A name of only white space counts as none; the entry carries the class name so that a
        // widget with an empty object name can still be traced.
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << widget->objectName() + QStringLiteral(" (") +
                           QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(")");
    }
    return unnamed;
}

// The parameter is a language name; only "Deutsch" changes anything in the test bodies.
class AccessibilityTest : public ::testing::TestWithParam<const char*> {
protected:
    AccessibilityTest() {
        dir.Write("languages/deutsch.lng", "[Language]\r\nname=Deutsch\r\n[Components]\r\n"
                                           "main_form.tab_allgames.Caption=Alle Spiele\r\n");
        for (int seed : {1, 2})
            main.Games.Append(test::MakeGame(seed));
    }

    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    // Declared before language, which takes main.Settings in its initialiser and so depends on
    // this order.
    Tmain main{dir.Path(), {}};
    TKeelLanguage language{dir.Path(), main.Settings};
};

TEST_P(AccessibilityTest, EveryControlOfTheMainWindowHasAName) {
    Tmain_form form{main, language, dialogs, passwords};
    form.FillLists();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (std::string(GetParam()) == "Deutsch") {
        const int german = form.tab_settings->cbx_languages->findText(QStringLiteral("Deutsch"));
        ASSERT_GE(german, 0);
        form.tab_settings->cbx_languages->setCurrentIndex(german);
    }
    for (QWidget* page : {static_cast<QWidget*>(form.tab_community), static_cast<QWidget*>(form.tab_allgames),
                          static_cast<QWidget*>(form.tab_mygames), static_cast<QWidget*>(form.tab_mynotes),
                          static_cast<QWidget*>(form.tab_settings)}) {
        form.tabs->setCurrentWidget(page);
        // Lets the tab change take effect before visibility is read for the new page.
        QApplication::processEvents();
        const QStringList unnamed = UnnamedControls(form);
        EXPECT_TRUE(unnamed.isEmpty()) << page->objectName().toStdString() << ": "
                                       << unnamed.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_P(AccessibilityTest, TheTurningCaseSaysWhichGameItShows) {
    main.AddDefaultMessages();
    Tmain_form form{main, language, dialogs, passwords};
    form.FillLists();
    form.show();
    form.tabs->setCurrentWidget(form.tab_allgames);
    const auto& rows = form.tab_allgames->listview_allgames->Rows().Rows();
    // Found by id rather than by position, so the order of the list's rows does not matter.
    const auto second =
        std::find_if(rows.begin(), rows.end(), [&](const GameRow& row) { return row.Id() == main.Games[1].l; });
    form.tab_allgames->listview_allgames->SelectRowAtTop(static_cast<int>(second - rows.begin()));
    EXPECT_EQ(form.GLSceneViewer1->accessibleName().toStdString(), "Box art of " + main.Games[1].a);
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, ::testing::Values("English", "Deutsch"));

} // namespace
} // namespace vantrel
