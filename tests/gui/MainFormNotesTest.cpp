/*
 * Checks that notes typed for a game are written to a per-game text file and shown again after the
 * window, main and language are rebuilt. The start lambda builds a form, refills Games with two
 * games, shows and activates it, selects the second row and clicks details header section 2; the
 * caller owns the returned form. The first block's objects are destroyed at its closing brace
 * before the file is read, and a second start must show the saved text again.
 */
#include "GuiDoubles.h"
#include "gui/main/Tmain_form.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(MainFormNotesTest, NotesTypedForAGameSurviveARestartOfTheWindows) {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    const auto start = [&](Tmain& main, TKeelLanguage& language) {
        auto form = std::make_unique<Tmain_form>(main, language, dialogs, passwords);
        // Games is cleared before the two games are appended, so both starts see the same two rows
        // whatever main held before.
        main.Games.Clear();
        for (int seed : {1, 2})
            main.Games.Append(test::MakeGame(seed));
        form->FillLists();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->tabs->setCurrentWidget(form->tab_allgames);
        form->tab_allgames->listview_allgames->SelectRowAtTop(1);
        form->tab_allgames->details->header_textSectionClick(2);
        return form;
    };
    {
        Tmain main(dir.Path(), {});
        TKeelLanguage language(dir.Path(), main.Settings);
        auto form = start(main, language);
        EXPECT_EQ(form->tab_allgames->details->lbl_header_title->text(), QStringLiteral("  Title: Game 2"));
        form->tab_allgames->details->memo_text->setFocus();
        QTest::keyClicks(form->tab_allgames->details->memo_text, QStringLiteral("Boxed, with manual"));
        QTest::keyClick(form->tab_allgames->details->memo_text, Qt::Key_Return);
        QTest::keyClicks(form->tab_allgames->details->memo_text, QStringLiteral("Disc scratched"));
    }
    // The file ends each line with CRLF, while the memo below shows LF between lines and no
    // trailing newline.
    EXPECT_EQ(dir.Read("media/xbox/notes/" + test::MakeId(2) + ".txt"), "Boxed, with manual\r\nDisc scratched\r\n");
    Tmain main(dir.Path(), {});
    TKeelLanguage language(dir.Path(), main.Settings);
    auto form = start(main, language);
    EXPECT_EQ(form->tab_allgames->details->memo_text->toPlainText(),
              QStringLiteral("Boxed, with manual\nDisc scratched"));
}

} // namespace
} // namespace vantrel
