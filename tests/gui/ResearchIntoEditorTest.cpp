/*
 * Walks a maintainer's whole path through the real program windows, started in developer mode,
 * which alone creates the research window. The data folder holds a one-game database, settings
 * that point research at a loopback review site, and a games.dat title list. After start-up with
 * an unanswering service, the editor is opened for adding, a title is picked, and the link is
 * dropped through synthetic drag events. The research runs through real curl, and Apply Results
 * fills the editor's value boxes and flag boxes.
 */
#include "GuiDoubles.h"
#include "core/database/XmlDatabase.h"
#include "core/net/CurlTransport.h"
#include "gui/program/ProgramWindows.h"
#include "support/FakeTransport.h"
#include "support/GameFixtures.h"
#include "support/ReviewSite.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Used both as the curl transfer limit and as the wait for the run's end.
constexpr int kRunTimeoutMs = 30000;

// A maintainer's way from a review page to a filled entry: the link dropped on the editor's
// title, the research run against a review site on loopback, and "Apply Results".
TEST(ResearchIntoEditorTest, ADroppedReviewLinkFillsTheEditorAfterApplyResults) {
    test::ReviewSite site;
    test::TempDir dir;
    TGameList games;
    games.Append(test::MakeGame(1));
    dir.Write("Vantrel.xml", XmlDatabase::Serialize(games));
    dir.Write("Vantrel.ini", site.Settings());
    // The CRLF-separated titles fill the editor's title box, which is where the dropped title is
    // chosen.
    dir.Write("games.dat", "Game 1\r\nStar Siege: Red/Blue\r\n");
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    test::FakeTransport service;
    CurlTransport reviews{{"Vantrel", 5000, 5000, kRunTimeoutMs}};
    // Without -devmode the program creates no research window, so windows.researchForm would be
    // null.
    Tmain main{dir.Path(), {"-devmode"}};
    TKeelLanguage language{dir.Path(), main.Settings};
    ServiceSettings settings;
    settings.url = "http://svc";
    settings.pauseMs = 0;
    ServiceSession session{main, service, service, settings};
    // Timings{1, 1} keeps the loading window's timer and fade to a millisecond each.
    ProgramWindows windows{main, language, dialogs, passwords, session, reviews, Tloading_form::Timings{1, 1}};
    QSignalSpy started(&windows.loading, &Tloading_form::startupFinished);
    windows.loading.show();
    ASSERT_TRUE(started.wait(10000));

    Tentry_form& editor = *windows.entryForm;
    Tresearch_form& research = *windows.researchForm;
    editor.ShowForAdding();
    const int title = editor.cbx_title->findText(QStringLiteral("Star Siege: Red/Blue"));
    ASSERT_GE(title, 0);
    editor.cbx_title->setCurrentIndex(title);
    // setCurrentIndex does not emit activated, which Qt emits only for user picks, so it is
    // emitted by hand to make the editor react to the chosen title.
    Q_EMIT editor.cbx_title->activated(title);
    QMimeData link;
    link.setUrls({QUrl(QString::fromStdString(site.ReviewPage()))});
    QSignalSpy finished(&research, &Tresearch_form::researchFinished);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.cbx_title, &enter);
    // Qt delivers a drop only after the enter event is accepted, so this shows the title box takes
    // URL drags.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.cbx_title, &drop);
    ASSERT_TRUE(research.isVisible());
    EXPECT_EQ(research.edit_url->text().toStdString(), site.ReviewPage());
    // The run may already have ended during the drop, so an earlier finish counts before waiting.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(kRunTimeoutMs));
    ASSERT_TRUE(research.btn_apply->isEnabled()) << dialogs.notices.join(QStringLiteral(" | ")).toStdString();
    // Box shots are named after the editor's title.
    EXPECT_TRUE(std::filesystem::exists(dir / "media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg"))
        << research.memo_output->toPlainText().toStdString() << " | " << research.btn_apply->text().toStdString();

    QTest::mouseClick(research.btn_apply, Qt::LeftButton);
    EXPECT_FALSE(research.isVisible());
    EXPECT_TRUE(editor.isVisible());
    const char* values[] = {"11/05/2004",
                            "USA",
                            "Action > First-Person Shooter",
                            "Les Jeux Fran\u00E7ais Interactive",
                            "Bungie & Friends Software",
                            "8.7",
                            "1-16",
                            "M - Blood and Gore, Violence"};
    // The first output lines fill the value boxes in order, one line per box.
    for (int box = 0; box < Tentry_form::kValueBoxes; ++box)
        EXPECT_EQ(editor.valueBoxes[box]->currentText().toStdString(), values[box]) << "box " << box;
    // a01=1, a02=0, a03=1, a04=1, a05=0.
    const bool ticked[] = {true, false, true, true, false};
    // The flag boxes follow the first five flag lines.
    for (int flag = 0; flag < static_cast<int>(std::size(ticked)); ++flag)
        EXPECT_EQ(editor.flagBoxes[flag]->isChecked(), ticked[flag]) << "flag " << flag;
}

} // namespace
} // namespace vantrel
