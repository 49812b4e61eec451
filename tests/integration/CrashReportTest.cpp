// The unexpected-error path from end to end: the program's application object catches an
// exception escaping an event handler, the bug report window opens with its log, and Send uploads
// it to the stand-in service, which stores it.

#include "GuiDoubles.h"
#include "ServiceProcess.h"
#include "gui/bugreport/CrashReporter.h"
#include "gui/main/Tmain_form.h"
#include "gui/support/VantrelApplication.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Each test calls Start, or builds the same objects by hand, before touching main, language,
// reporter or form, since all four stay null until then.
class CrashReportTest : public ::testing::Test {
protected:
    // Builds the objects in dependency order: Tmain over the temporary home, the language over its
    // settings, the reporter with two-second connect and stall limits so that a dead service fails
    // quickly, the application's hook, then the window. The hook is in place before the window is
    // shown, because a crash in the window's event handling reaches the reporter only through it.
    void Start(const std::string& serviceUrl) {
        main = std::make_unique<Tmain>(home.Path(), std::vector<std::string>{"-devmode"});
        language = std::make_unique<TKeelLanguage>(home.Path(), main->Settings);
        ServiceSettings settings;
        settings.url = serviceUrl;
        settings.connectTimeoutMs = 2000;
        settings.stallTimeoutMs = 2000;
        reporter = std::make_unique<CrashReporter>(*main, *language, dialogs, settings);
        // The hook runs while the exception is still current, so LogOfCurrentException can read
        // it; it also fills errorClass, which later shows up as the report's ExceptionClass, for
        // example std::invalid_argument.
        Application().SetCrashReportHook([this] {
            std::string errorClass;
            const std::string log = CrashReporter::LogOfCurrentException(*main, errorClass);
            reporter->CrashReportHook(log, errorClass);
        });
        form = std::make_unique<Tmain_form>(*main, *language, dialogs, passwords);
        // With a main window set, a crash opens a report window; the test on errors before the
        // main window shows that without one nothing opens and the log goes to dump.txt.
        reporter->SetMainWindow(form.get());
        form->show();
        // A failed ASSERT here returns only from Start, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Clears the hook before the members go, because the lambda captures this and would point at a
    // destroyed fixture if a later exception reached the application.
    ~CrashReportTest() override { Application().SetCrashReportHook({}); }

    // The cast holds only because main creates a VantrelApplication before any test runs.
    static VantrelApplication& Application() { return *static_cast<VantrelApplication*>(QApplication::instance()); }

    // The maintainers' test crash: a double click on the main window's background.
    void DoubleClickTheBackground() { QTest::mouseDClick(form.get(), Qt::LeftButton, {}, QPoint(3, 3)); }

    // Sends the open report with the details typed line by line and waits for its window to go.
    void SendReport(const QStringList& lines) {
        Tbugreport_form* report = reporter->OpenReport();
        ASSERT_NE(report, nullptr);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(report->memo_details, Qt::Key_Return);
            QTest::keyClicks(report->memo_details, lines[i]);
        }
        // The spy is attached before the click so that a reportEnded sent during the click is not
        // missed.
        QSignalSpy ended(report, &Tbugreport_form::reportEnded);
        report->btn_sendreport->click();
        // The button is already disabled right after the click, while the upload is under way.
        EXPECT_FALSE(report->btn_sendreport->isEnabled());
        ASSERT_TRUE(ended.wait(15000));
    }

    test::TempDir home;
    test::TempDir service;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    std::unique_ptr<Tmain> main;
    std::unique_ptr<TKeelLanguage> language;
    std::unique_ptr<CrashReporter> reporter;
    std::unique_ptr<Tmain_form> form;
};

TEST_F(CrashReportTest, TheTestCrashIsReportedToTheServiceWithItsLogAndDetails) {
    fs::create_directories(service / "root");
    test::ServiceProcess process({"--root", (service / "root").string(), "--reports", (service / "reports").string()});
    Start("http://127.0.0.1:" + std::to_string(process.Port()));
    // Set after Start so that the report carries the member name (stored as "m: Ada") and so that
    // the log can be checked for leaving out the password.
    main->MemberName = "Ada";
    main->MemberPassword = "the secret password";

    // The hook runs inside the double click's handling, so the report window exists as soon as the
    // click returns.
    DoubleClickTheBackground();
    Tbugreport_form* report = reporter->OpenReport();
    ASSERT_NE(report, nullptr) << "the window opened";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Vantrel - Bug Reporting Tool"));
    EXPECT_EQ(report->ExceptionClass, QStringLiteral("std::invalid_argument"));
    const QString log = report->memo_report->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Message: 'Hello' is not a valid integer value"))) << log.toStdString();
    // The stack is where the exception was thrown, inside the event's handling, not where it was caught.
    EXPECT_TRUE(log.contains(QStringLiteral("QWidget::event"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("the secret password"))) << "the log never holds the password";

    DoubleClickTheBackground();
    // A second error opens no second window: the same one comes back with its first log.
    EXPECT_EQ(reporter->OpenReport(), report) << "a second error brings the open window forward";
    EXPECT_EQ(report->memo_report->toPlainText(), log) << "and keeps its log";

    SendReport({QStringLiteral("I double-clicked."), QStringLiteral("Twice.")});
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("Thank you for your assistance!")});
    const std::string stored = service.Read("reports/report-1.txt");
    EXPECT_NE(stored.find("m: Ada\nt: std::invalid_argument\nv: 0.5.4\nparts: 1\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("name=\"image\" filename=\"bugreport.txt\" content-type=\"text/plain\""), std::string::npos);
    // The stored report has CRLF line ends where the window's log has plain LF.
    std::string expected = log.toStdString();
    // at moves two past each replacement so the inserted "\n" is not found again: "a\nb" has "\n"
    // at 1, becomes "a\r\nb", and the search goes on from 3 and ends.
    for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
        expected.replace(at, 1, "\r\n");
    // The log, a blank line, the typed details with CRLF between them, then a single LF before the
    // service's end-of-part marker.
    EXPECT_NE(stored.find(expected + "\r\n\r\nI double-clicked.\r\nTwice.\n--- end of part 1"), std::string::npos)
        << stored;
    EXPECT_EQ(stored.find("the secret password"), std::string::npos);
    // Gives the event loop time to close the window after reportEnded before checking that it is
    // gone.
    QTest::qWait(50);
    EXPECT_EQ(reporter->OpenReport(), nullptr) << "the window is gone";
}

TEST_F(CrashReportTest, AnUnreachableServiceIsToldOnce) {
    // Nothing listens at this address; with the two-second limits the send fails quickly and
    // exactly one notice is expected.
    Start("http://127.0.0.1:9");
    DoubleClickTheBackground();
    SendReport({QStringLiteral("details")});
    EXPECT_EQ(dialogs.notices,
              QStringList{QStringLiteral("Your report will not be sent because the Vantrel site could not be reached. "
                                         "Thanks for trying!")});
}

// Built by hand with no main window and no -devmode argument, as at an early start.
TEST_F(CrashReportTest, AnErrorBeforeTheMainWindowExistsGoesToTheDumpAndTheNextStartOffersIt) {
    main = std::make_unique<Tmain>(home.Path(), std::vector<std::string>{});
    language = std::make_unique<TKeelLanguage>(home.Path(), main->Settings);
    reporter = std::make_unique<CrashReporter>(*main, *language, dialogs, ServiceSettings{});
    // Thrown and caught here so that an exception is current when LogOfCurrentException runs, just
    // as it is inside the hook.
    try {
        throw std::runtime_error("too early");
    } catch (...) {
        std::string errorClass;
        reporter->CrashReportHook(CrashReporter::LogOfCurrentException(*main, errorClass), errorClass);
    }
    EXPECT_EQ(reporter->OpenReport(), nullptr) << "no window opens";
    const std::string dump = home.Read("dump.txt");
    // The dump uses CRLF line ends, as the stored report does.
    EXPECT_NE(dump.find("Message: too early\r\n"), std::string::npos) << dump;

    Tmain_form window(*main, *language, dialogs, passwords);
    reporter->SetMainWindow(&window);
    // Once a main window exists, the dump from the earlier run is offered in a report window with
    // its exception class and message.
    reporter->OfferEarlierDump();
    Tbugreport_form* offered = reporter->OpenReport();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->ExceptionClass, QStringLiteral("std::runtime_error"));
    EXPECT_TRUE(offered->memo_report->toPlainText().contains(QStringLiteral("too early")));
    // Closing without sending is declining; the dump file is then removed.
    offered->close();
    QTest::qWait(50);
    EXPECT_FALSE(fs::exists(home / "dump.txt")) << "declined, the old report is done with";
}

} // namespace
} // namespace vantrel

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display, so the application object is created only when tests
    // actually run.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Must exist before RUN_ALL_TESTS, since the fixture casts QApplication::instance() to this
    // type.
    vantrel::VantrelApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
