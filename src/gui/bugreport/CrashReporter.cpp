/*
 * Routes unexpected errors either to a bug report window or to "dump.txt" in the program folder.
 * The hook keeps at most one report window, tracked by a guarded pointer that clears when the
 * window is destroyed; until SetMainWindow gives it a live main window, the log goes to the dump
 * instead. InstallEndHandlers stores the program in a file-level pointer, because a terminate
 * handler takes no arguments, and arms the fatal-signal dump with the same file and checkpoint.
 * OfferEarlierDump shows a dump left from an earlier run in that same window and deletes the file
 * when the window is destroyed.
 */
#include "gui/bugreport/CrashReporter.h"

#include "core/bugreport/CrashLog.h"
#include "core/bugreport/FatalSignalDump.h"
#include "core/settings/Version.h"
#include "core/support/FileIo.h"
#include "gui/support/ThrowSite.h"

#include <QScreen>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <typeinfo>

namespace vantrel {
namespace {

// Read by the terminate handler, which has nothing else to go on.
const Tmain* programForEnding = nullptr;

// One path for every writer and for the reader, so a dump left by terminate, a fatal signal or an
// early hook is the one OfferEarlierDump finds at the next start.
std::filesystem::path DumpFile(const Tmain& main) {
    return main.Paths.InProgramFolder("dump.txt");
}

CrashLog::Details DetailsOf(const Tmain& main, std::string errorClass, std::string message,
                            std::vector<std::string> stack) {
    return CrashLog::Details{std::move(errorClass), std::move(message),     std::string(kProgramVersion),
                             CrashLog::TimeNow(),   CrashLog::ThreadName(), main.LastCheckpoint().load(),
                             std::move(stack)};
}

void EndByTerminate() {
    std::string errorClass = "std::terminate";
    std::string log;
    // Before InstallEndHandlers has run, no dump is written and only the stderr line remains.
    if (programForEnding != nullptr) {
        // When terminate comes while an exception is in flight, that exception is rethrown and
        // logged with its throw site; otherwise the stack at this point is logged.
        log = std::current_exception()
                  ? CrashReporter::LogOfCurrentException(*programForEnding, errorClass)
                  : CrashLog::Build(DetailsOf(*programForEnding, errorClass,
                                              "the program was ended without an exception", CrashLog::CurrentStack()));
        if (CrashLog::WriteDump(DumpFile(*programForEnding), log))
            FatalSignalDump::MarkWritten();
    }
    std::fprintf(stderr, "vantrel: ended by %s\n", errorClass.c_str());
    // A terminate handler must not return; abort ends the process without unwinding.
    std::abort();
}

} // namespace

CrashReporter::CrashReporter(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, ServiceSettings service)
    : main_(main)
    , language_(language)
    , dialogs_(dialogs)
    , service_(std::move(service)) {}

std::string CrashReporter::LogOfCurrentException(const Tmain& main, std::string& errorClass) {
    std::string message;
    try {
        // Rethrows the exception being handled, so this must be called from a catch block or while
        // one is current; with none, the rethrow calls std::terminate.
        throw;
    } catch (const std::exception& error) {
        // typeid on the reference yields the dynamic type, so a thrown std::out_of_range is named
        // as such rather than as std::exception.
        errorClass = CrashLog::Demangle(typeid(error).name());
        message = error.what();
    } catch (...) {
        errorClass = "unknown exception";
        message = "an exception of an unknown kind";
    }
    return CrashLog::Build(DetailsOf(main, errorClass, message, ThrowSite::LastStack()));
}

void CrashReporter::CrashReportHook(const std::string& log, const std::string& errorClass) {
    // A second error while a report is open only brings that window forward; the new log is
    // dropped and the first stays shown.
    if (report_) {
        report_->showNormal();
        report_->raise();
        report_->activateWindow();
        return;
    }
    // mainWindow_ is a guarded pointer, so this also holds once the main window has been
    // destroyed; a failed write only reaches stderr.
    if (!mainWindow_) {
        if (auto written = CrashLog::WriteDump(DumpFile(main_), log); !written)
            std::fprintf(stderr, "vantrel: %s\n", written.error().message.c_str());
        return;
    }
    OpenWindow(QString::fromStdString(log), QString::fromStdString(errorClass));
}

Tbugreport_form* CrashReporter::OpenWindow(const QString& log, const QString& errorClass) {
    // Parented to the main window, so it goes when that window goes; the form deletes itself on
    // close, and report_ then reads null.
    report_ = new Tbugreport_form(main_, language_, dialogs_, service_, mainWindow_);
    report_->memo_report->setPlainText(log);
    report_->ExceptionClass = errorClass;
    report_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A window with no screen leaves the report at its default position.
    if (const QScreen* screen = mainWindow_->screen())
        report_->move(screen->availableGeometry().center() - report_->rect().center());
    report_->show();
    report_->raise();
    report_->activateWindow();
    return report_;
}

// Needs SetMainWindow to have run, since OpenWindow reads the main window's screen.
void CrashReporter::OfferEarlierDump() {
    const std::filesystem::path dump = DumpFile(main_);
    auto log = ReadWholeFile(dump);
    if (!log)
        return;
    Tbugreport_form* window =
        OpenWindow(QString::fromStdString(*log).trimmed(), QString::fromStdString(CrashLog::ErrorClassOf(*log)));
    // Sent or declined, the old report is done with once its window goes.
    connect(window, &QObject::destroyed, this, [dump] {
        std::error_code error;
        // The error-code overload, so a dump that is already gone throws nothing.
        std::filesystem::remove(dump, error);
    });
}

void CrashReporter::RefreshCaptions() {
    if (report_)
        report_->RefreshCaption();
}

void CrashReporter::CloseReport() {
    if (report_)
        report_->close();
}

void CrashReporter::InstallEndHandlers(const Tmain& main) {
    programForEnding = &main;
    std::set_terminate(&EndByTerminate);
    FatalSignalDump::Install(DumpFile(main), kProgramVersion, &main.LastCheckpoint());
}

} // namespace vantrel
