/*
 * Tests the research window end to end. Each test opens it on a temporary data folder and points
 * it either at a loopback review site read through curl or at a scripted in-memory transport. It
 * then starts a run by a dropped link, a typed address or a direct call, and waits for
 * researchFinished. Open must run before any other helper, since Research, Output and Usable all
 * dereference form. NoticeRecorder is handed the form through dialogs.form, so each notice also
 * records whether the window was busy when it was told.
 */
#include "GuiDoubles.h"
#include "core/net/CurlTransport.h"
#include "core/research/GameResearch.h"
#include "gui/research/Tresearch_form.h"
#include "support/FakeTransport.h"
#include "support/ReviewSite.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Serves both as the curl transfer limit and as the wait for a run's end, so a stalled run fails
// the wait instead of hanging the suite.
constexpr int kRunTimeoutMs = 30000;
// Stored box shots are named StarSiegeRedBlue after this title, without its space, colon and
// slash, as BoxShot expects.
constexpr char kTitle[] = "Star Siege: Red/Blue";

// The lines the research of the fixtures finds, as `vantrel-tool research` prints them.
constexpr char kFoundLines[] = "11/05/2004\nUSA\nAction > First-Person Shooter\nLes Jeux Fran\u00E7ais Interactive\n"
                               "Bungie & Friends Software\n8.7\n1-16\nM - Blood and Gore, Violence\n"
                               "a01=1\na02=0\na03=1\na04=1\na05=0\na06=0\na07=1\nb01=1\nb02=1\nb03=0\nb04=1\n"
                               "b05=1\nb06=0\nc01=1\nc02=1\nc03=1\nc04=0\nd01=1\nd02=1\nd03=0\ne01=1\ne02=0";

// Records, with each notice, whether the window was busy when it was shown.
class NoticeRecorder : public test::ScriptedDialogs {
public:
    // The base call keeps the notice in notices; the busy flag is read at this very moment, and is
    // false while no form is attached.
    void Inform(const QString& text) override {
        ScriptedDialogs::Inform(text);
        busyWhenTold.push_back(form != nullptr && form->Busy());
    }

    // Stays null until Open attaches the window, so notices told before then count as not busy.
    const Tresearch_form* form = nullptr;
    // One entry per Inform call, in the same order as notices.
    std::vector<bool> busyWhenTold;
};

// Members are destroyed in reverse order, so the window goes before the language, Tmain, the curl
// transport, the dialogs and the folder that it refers to.
class ResearchFormTest : public ::testing::Test {
protected:
    // The window on a data folder whose settings point at the site, reading through the transport.
    void Open(const std::string& settings, WebTransport& transport) {
        // The settings file is written before Tmain is built on the folder, so the window reads
        // the site's settings from the start.
        home.Write("Vantrel.ini", settings);
        main = std::make_unique<Tmain>(home.Path(), std::vector<std::string>{});
        language = std::make_unique<TKeelLanguage>(home.Path(), main->Settings);
        form = std::make_unique<Tresearch_form>(*main, *language, dialogs, transport);
        // Attached before any run, so every notice the run tells is paired with a busy flag.
        dialogs.form = form.get();
        form->SetTitle(QString::fromUtf8(kTitle));
    }

    // Reads through real curl, since the site's Settings direct research at its loopback server.
    void OpenOnSite(const test::ReviewSite& site) { Open(site.Settings(), curl); }

    // Runs the research of the address as a dropped link does, to its end.
    void Research(const std::string& address) {
        // The spy exists before the run starts, so a finish emitted quickly is still counted.
        QSignalSpy finished(form.get(), &Tresearch_form::researchFinished);
        form->ResearchUrl(QUrl(QString::fromStdString(address)));
        ASSERT_TRUE(finished.wait(kRunTimeoutMs));
    }

    std::string Output() const { return form->memo_output->toPlainText().toStdString(); }

    // Checks Busy and also each control that SetBusy toggles, so a window left half locked fails
    // as well.
    bool Usable() const {
        return !form->Busy() && form->edit_url->isEnabled() && form->btn_go->isEnabled() &&
               !form->memo_output->isReadOnly() && form->btn_apply->isEnabled();
    }

    // For example, BoxShot("front") gives media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg,
    // relative to the data folder.
    std::string BoxShot(const char* side) const {
        return "media/xbox/boxshots/" + std::string(side) + "/StarSiegeRedBlue_" + side + ".jpg";
    }

    // Pending events are processed so layout and painting are done; a picture is saved only when
    // VANTREL_SCREENSHOT_DIR is set, so ordinary runs write nothing.
    void SaveScreenshot(const char* name) {
        QApplication::processEvents();
        if (const char* folder = std::getenv("VANTREL_SCREENSHOT_DIR"))
            form->grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
    }

    test::TempDir home;
    NoticeRecorder dialogs;
    CurlTransport curl{{"Vantrel", 5000, 5000, kRunTimeoutMs}};
    std::unique_ptr<Tmain> main;
    std::unique_ptr<TKeelLanguage> language;
    std::unique_ptr<Tresearch_form> form;
};

// Before any run Apply is disabled; a successful run fills the output, stores both large box
// shots, reports their sizes in Apply's caption, and records the page under [gamespot] with CRLF
// line ends.
TEST_F(ResearchFormTest, ADroppedLinkShowsTheFindingsAndStoresTheLargeBoxShots) {
    test::ReviewSite site;
    OpenOnSite(site);
    ASSERT_FALSE(form->btn_apply->isEnabled());

    Research(site.ReviewPage());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edit_url->text().toStdString(), site.ReviewPage());
    EXPECT_EQ(Output(), kFoundLines);
    EXPECT_EQ(form->btn_apply->text(),
              QStringLiteral("Apply Results (downloaded 2 new large boxshots) (bigfront: 100x12) (bigback: 12x140)"));
    EXPECT_TRUE(Usable());
    EXPECT_TRUE(dialogs.notices.isEmpty()) << dialogs.notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(home.Read(BoxShot("front")), test::ReadTestData("research/front.jpg"));
    EXPECT_EQ(home.Read(BoxShot("back")), test::ReadTestData("research/back.jpg"));
    EXPECT_NE(home.Read("Vantrel.ini").find("[gamespot]\r\nStarSiegeRedBlue=" + site.ReviewPage() + "\r\n"),
              std::string::npos);
    // The review page's box-shot picture, then the newly stored back box shot.
    ASSERT_EQ(dialogs.opened.size(), 2);
    // Only the end of the path is compared, so the site's host and port do not matter.
    EXPECT_TRUE(dialogs.opened[1].endsWith(QStringLiteral("/gamespot/images/box/5/2/1/915215_69923_back.jpg")))
        << dialogs.opened[1].toStdString();
    // The views show the technical-information page, the last one read.
    EXPECT_TRUE(form->memo_text->toPlainText().contains(QStringLiteral("Game Information")));
    // The tags view is filled from the same last page as the text view.
    EXPECT_FALSE(form->memo_tags->toPlainText().isEmpty());
    SaveScreenshot("research.png");

    // A second run finds the box shots stored and downloads nothing.
    Research(site.ReviewPage());
    // A second run on the same page yields the same lines; only the download count in the caption
    // changes.
    EXPECT_EQ(Output(), kFoundLines);
    EXPECT_EQ(form->btn_apply->text(),
              QStringLiteral("Apply Results (downloaded 0 new large boxshots) (bigfront: 100x12) (bigback: 12x140)"));
    // The second run adds a single opening, where the first added two, one of them the newly
    // stored back shot.
    EXPECT_EQ(dialogs.opened.size(), 3);
}

TEST_F(ResearchFormTest, AnUnretrievableReviewPageIsToldAndLeavesTheWindowUsable) {
    test::ReviewSite site;
    OpenOnSite(site);
    // Stopping the site before the run makes the very first page fail.
    site.Stop();
    form->show();

    // Typed and sent with Enter, as from the keyboard.
    QSignalSpy finished(form.get(), &Tresearch_form::researchFinished);
    // Focus goes to the address box first, so the typed text and Return are handled as they would
    // be from the keyboard.
    form->edit_url->setFocus();
    QTest::keyClicks(form->edit_url, QString::fromStdString(site.ReviewPage()));
    QTest::keyClick(form->edit_url, Qt::Key_Return);
    ASSERT_TRUE(finished.wait(kRunTimeoutMs));

    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("Damn! The URL provided (%1) was not retrievable.")
                                               .arg(QString::fromStdString(site.ReviewPage()))});
    // False, unlike the later-page notices in the next test: a failed first page is told only
    // after the window has left its busy state.
    EXPECT_EQ(dialogs.busyWhenTold, std::vector<bool>{false});
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(form->btn_apply->text(), QStringLiteral("Apply Results"));
    EXPECT_TRUE(Usable());
    // A failed run writes no [gamespot] section to the settings.
    EXPECT_FALSE(home.Read("Vantrel.ini").find("[gamespot]") != std::string::npos);

    QSignalSpy applied(form.get(), &Tresearch_form::resultsApplied);
    QTest::mouseClick(form->btn_apply, Qt::LeftButton);
    // With an empty output there are too few lines, so Apply emits nothing and the window stays
    // open.
    EXPECT_EQ(applied.count(), 0);
    EXPECT_TRUE(form->isVisible());
}

// The viewer and technical pages are missing: each is told while the run is still going, and the
// run ends after the review page's eight lines, which are too few to apply.
TEST_F(ResearchFormTest, MissingLaterPagesAreToldAndLeaveOnlyTheReviewLines) {
    // Only the review page has a body, so every later request made by the run fails.
    const std::string review = "http://www.gamespot.com/xbox/action/starsiege/review.html";
    const std::string techInfo = "http://www.gamespot.com/xbox/action/starsiege/techinfo.html";
    test::FakeTransport site;
    site.bodies[review] = test::ReadTestData("research/review-1252.html");
    // Empty settings, so the run uses the addresses built from the review page.
    Open("", site);

    Research(review);
    // The viewer address is the run's second request, and its pid query is read back from the
    // transport rather than built here.
    ASSERT_GE(site.requests.size(), 2u);
    const std::string viewer = site.requests[1];
    EXPECT_TRUE(viewer.starts_with("http://www.gamespot.com/pages/image_viewer/boxshot.php?pid=")) << viewer;
    // The viewer failure is told before the technical page failure, each with the text
    // GameResearch::NotRetrievable builds.
    EXPECT_EQ(dialogs.notices, (QStringList{QString::fromStdString(GameResearch::NotRetrievable(viewer)),
                                            QString::fromStdString(GameResearch::NotRetrievable(techInfo))}));
    // Both notices come while the run is still busy.
    EXPECT_EQ(dialogs.busyWhenTold, (std::vector<bool>{true, true}));
    // The players and the ESRB descriptors were to come from the technical page.
    EXPECT_EQ(Output(), "11/05/2004\nUSA\nAction > First-Person Shooter\nLes Jeux Fran\u00E7ais Interactive\n"
                        "Bungie & Friends Software\n8.7\n\nM");
    // The text view stays empty because the technical page was never read.
    EXPECT_TRUE(form->memo_text->toPlainText().isEmpty());
    EXPECT_TRUE(Usable());

    QSignalSpy applied(form.get(), &Tresearch_form::resultsApplied);
    // Calls the slot directly: eight lines fall short of the ten that Apply needs.
    form->btn_applyClick();
    EXPECT_EQ(applied.count(), 0);
}

// A link dropped during a run is researched once that run has ended; the stale run's findings
// and failures are not shown.
TEST_F(ResearchFormTest, ALinkDroppedDuringARunIsResearchedAfterIt) {
    // The stale link has no body, so its run fails if it gets as far as a request.
    const std::string stale = "http://www.gamespot.com/xbox/action/gone/review.html";
    const std::string review = "http://www.gamespot.com/xbox/action/starsiege/review.html";
    test::FakeTransport site;
    site.bodies[review] = test::ReadTestData("research/review-1252.html");
    Open("", site);

    QSignalSpy finished(form.get(), &Tresearch_form::researchFinished);
    // The second call comes while the first run is going, so it is queued rather than started.
    form->ResearchUrl(QUrl(QString::fromStdString(stale)));
    form->ResearchUrl(QUrl(QString::fromStdString(review)));
    ASSERT_TRUE(finished.wait(kRunTimeoutMs));

    // When the awaited finish arrives, the review link has already been read and its lines shown.
    EXPECT_EQ(finished.count(), 1);
    // The stale page is requested exactly once, and it is not retried after the queued run.
    EXPECT_EQ(site.CountRequests(stale), 1u);
    EXPECT_EQ(site.CountRequests(review), 1u);
    EXPECT_EQ(form->edit_url->text().toStdString(), review);
    EXPECT_TRUE(Output().starts_with("11/05/2004\nUSA\n")) << Output();
    // Any failure of the stale run is not shown to the user.
    for (const QString& notice : dialogs.notices)
        EXPECT_FALSE(notice.contains(QLatin1String("/gone/"))) << notice.toStdString();
    EXPECT_TRUE(Usable());
}

// A page that trickles in keeps the window thread free: its timers fire and Go cannot be pressed.
TEST_F(ResearchFormTest, TheWindowAnswersWhileAPageTricklesIn) {
    // The site sends its pages in pieces, with 100 ms pauses between them.
    test::ReviewSite site(std::chrono::milliseconds(100));
    OpenOnSite(site);
    int ticks = 0;
    QTimer timer;
    // The timer runs on the window thread, so its ticks count only while that thread is free.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    timer.start(10);

    QSignalSpy finished(form.get(), &Tresearch_form::researchFinished);
    form->ResearchUrl(QUrl(QString::fromStdString(site.ReviewPage())));
    // Right after ResearchUrl returns, the run is going and every input is locked.
    EXPECT_TRUE(form->Running());
    EXPECT_TRUE(form->Busy());
    EXPECT_FALSE(form->btn_go->isEnabled());
    EXPECT_FALSE(form->edit_url->isEnabled());
    EXPECT_TRUE(form->memo_output->isReadOnly());
    EXPECT_FALSE(form->btn_apply->isEnabled());
    // Clicking the disabled Go does nothing; the single finish below shows that no second run
    // started.
    QTest::mouseClick(form->btn_go, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(kRunTimeoutMs));

    // Ten pauses of 100 ms give the 10 ms timer room for dozens of ticks; a blocked thread gives it one.
    EXPECT_GT(ticks, test::ReviewSite::kTricklePieces);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Output(), kFoundLines);
    EXPECT_TRUE(Usable());
}

// Apply sends the output's lines as the user edited them, with the absolute paths of both box
// shots, and then hides and resets the window.
TEST_F(ResearchFormTest, ApplyResultsHandsOverTheLinesAsEditedAndTheBoxShots) {
    test::ReviewSite site;
    OpenOnSite(site);
    Research(site.ReviewPage());

    QStringList edited = QString::fromUtf8(kFoundLines).split(QLatin1Char('\n'));
    // Index 8 is the first flag line, a01=1; index 5, the score 8.7, is emptied to show that blank
    // lines are passed on too.
    edited[8] = QStringLiteral("a01=0");
    edited[5] = QString();
    form->memo_output->setPlainText(edited.join(QLatin1Char('\n')));
    QSignalSpy applied(form.get(), &Tresearch_form::resultsApplied);
    QTest::mouseClick(form->btn_apply, Qt::LeftButton);

    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied[0][0].toStringList(), edited);
    // Both paths are absolute, under the data folder.
    EXPECT_EQ(applied[0][1].toString().toStdString(), (home / BoxShot("front")).string());
    EXPECT_EQ(applied[0][2].toString().toStdString(), (home / BoxShot("back")).string());
    // After Apply the window is hidden and stays busy, with its output and tags cleared.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Busy());
    EXPECT_EQ(Output(), "");
    EXPECT_TRUE(form->memo_tags->toPlainText().isEmpty());

    // The next dropped link brings the window back, usable.
    Research(site.ReviewPage());
    // The next run shows the window again and releases the busy state.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Usable());
}

// Apply counts lines after dropping one trailing line break: "1..9\n" gives nine lines and emits
// nothing, while "1..9\n\n" gives ten, the last one empty, and emits.
TEST_F(ResearchFormTest, ApplyResultsWantsMoreThanNineLines) {
    test::FakeTransport offline;
    Open("", offline);
    form->show();
    const struct {
        const char* output;
        int emitted;
    } cases[] = {
        {"", 0},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9", 0},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", 0}, // a last line break starts no tenth line
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n\n", 1},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\na01=1", 1},
    };
    for (const auto& c : cases) {
        // Each case starts unbusy and shown, since a successful Apply hides the window and leaves
        // it busy.
        form->SetBusy(false);
        form->show();
        form->memo_output->setPlainText(QString::fromUtf8(c.output));
        QSignalSpy applied(form.get(), &Tresearch_form::resultsApplied);
        form->btn_applyClick();
        EXPECT_EQ(applied.count(), c.emitted) << c.output;
        // The window stays visible exactly when nothing was emitted.
        EXPECT_EQ(form->isVisible(), c.emitted == 0) << c.output;
        if (c.emitted == 1) {
            // Both emitting cases hand over exactly ten lines.
            EXPECT_EQ(applied[0][0].toStringList().size(), 10) << c.output;
        }
    }
}

// Boxes that cannot be typed into wear the button face while the window is busy.
TEST_F(ResearchFormTest, TheBusyStateIsOnOrOff) {
    test::FakeTransport offline;
    Open("", offline);
    const QPalette standard = QApplication::palette(form->edit_url);
    // Checks that the style gives Button and Base different colours; otherwise the palette checks
    // below would prove nothing.
    ASSERT_NE(standard.color(QPalette::Button), standard.color(QPalette::Base));

    form->SetBusy(true);
    // Set twice, and a single SetBusy(false) below still frees everything, so the busy state is
    // not counted.
    form->SetBusy(true);
    EXPECT_FALSE(form->btn_go->isEnabled());
    EXPECT_FALSE(form->edit_url->isEnabled());
    EXPECT_TRUE(form->memo_output->isReadOnly());
    EXPECT_FALSE(form->btn_apply->isEnabled());
    EXPECT_EQ(form->edit_url->palette().color(QPalette::Base), standard.color(QPalette::Button));
    EXPECT_EQ(form->memo_output->palette().color(QPalette::Base), standard.color(QPalette::Button));

    form->SetBusy(false);
    EXPECT_TRUE(Usable());
    EXPECT_EQ(form->edit_url->palette().color(QPalette::Base), standard.color(QPalette::Base));
    EXPECT_EQ(form->memo_output->palette().color(QPalette::Base), standard.color(QPalette::Base));
    // The tags view keeps the button face even when the window is not busy.
    EXPECT_EQ(form->memo_tags->palette().color(QPalette::Base), standard.color(QPalette::Button));
}

// Closing, by the keyboard too, only hides the window: the next dropped link brings it back.
TEST_F(ResearchFormTest, EscapeHidesTheWindowForTheNextLink) {
    test::FakeTransport offline;
    Open("", offline);
    form->show();
    form->activateWindow();
    // The key only reaches the window once it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->edit_url, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());

    // The link has no body in the offline transport, so the run brings the window back and tells
    // one failure.
    Research("http://www.gamespot.com/xbox/action/gone/review.html");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.notices.size(), 1);
}

TEST_F(ResearchFormTest, TheViewsFollowTheWindowsSize) {
    test::ReviewSite site;
    OpenOnSite(site);
    Research(site.ReviewPage());
    const QSize small(360, 420);
    const QSize large(900, 1000);
    for (const QSize& size : {small, large}) {
        form->resize(size);
        // The wait and the event processing let the resize and the layout take effect before
        // geometry is read.
        QTest::qWait(1);
        QApplication::processEvents();
        const QRect window = form->rect();
        for (QWidget* control : std::initializer_list<QWidget*>{form->edit_url, form->btn_go, form->tabs,
                                                                form->memo_output, form->btn_apply})
            EXPECT_TRUE(window.contains(control->geometry())) << control->objectName().toStdString();
    }
    // At 900 pixels wide, the output box grows past 800, so it stretches with the window.
    EXPECT_GT(form->memo_output->width(), 800);
    SaveScreenshot("research-large.png");
}

} // namespace
} // namespace vantrel
