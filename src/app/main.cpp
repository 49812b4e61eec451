// vantrel: the desktop program. Starts one copy per user, creates the windows in their order and
// hands over to the loading window, which runs the start-up and then shows the main window.

#include "core/app/BundledAssets.h"
#include "core/app/ProgramFolder.h"
#include "core/app/Tmain.h"
#include "core/net/CurlTransport.h"
#include "core/net/ServiceSettings.h"
#include "core/session/ServiceSession.h"
#include "core/support/FileIo.h"
#include "gui/bugreport/CrashReporter.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/program/ProgramWindows.h"
#include "gui/support/BackgroundTransport.h"
#include "gui/support/KeyringPasswordStore.h"
#include "gui/support/QtDialogs.h"
#include "gui/support/SingleInstance.h"
#include "gui/support/VantrelApplication.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr char kInstanceName[] = "DDA8D6B3-1367-39C6-C9D9-562B133544B3";

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

// Tests of the crash path make a started program end by a fatal signal.
void CrashOnRequestOfTests() {
    if (std::getenv("VANTREL_TEST_FATAL_SIGNAL") != nullptr)
        std::raise(SIGSEGV);
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantrel;
    const std::filesystem::path executableFolder = ProgramFolder::ExecutableFolder();
    Tmain main(ProgramFolder::Resolve(executableFolder), ProgramArguments(argc, argv));
    // Before the application object: an ending from here on leaves "dump.txt" behind.
    CrashReporter::InstallEndHandlers(main);
    // The Community page's browser draws with the windows' graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    VantrelApplication application(argc, argv);

    // A settings file that cannot be written must not stop the program: the user is told once the
    // windows are up, and the settings of this run are kept in no file.
    std::optional<std::string> settingsUnwritable;
    main.Settings.SetWriteFailureHandler([&settingsUnwritable](const std::string& why) {
        if (!settingsUnwritable)
            settingsUnwritable = why;
    });
    main.Checkpoint(1);
    SingleInstance instance(SingleInstance::NameForUser(QLatin1String(kInstanceName)));
    if (instance.AskRunningCopyToActivate()) {
        // Said, so that a start that meets a copy of the same user does not look like a silent exit.
        std::puts("Vantrel is already running; its window was brought to the front.");
        return 0;
    }
    instance.Listen();
    // What writes cut off by a crash or a kill left behind; a write of another program still going
    // on is younger than this.
    for (const auto& folder : {main.Paths.ProgramFolder(), main.Paths.SubFolder(MediaPaths::kNotes)})
        RemoveStaleFilesBeside(folder, std::chrono::minutes(10));
    main.Checkpoint(2);
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    main.Checkpoint(3);
    BundledAssets::InstallInto(main.Paths.ProgramFolder(),
                               BundledAssets::Find(executableFolder, VANTREL_SOURCE_ASSETS));

    const ServiceSettings service = ServiceSettings::Read(main.Settings);
    CurlTransport pageClient(
        {TKeelWebParser::kUserAgent, service.connectTimeoutMs, service.stallTimeoutMs, service.transferTimeoutMs});
    CurlTransport downloadClient(
        {"Vantrel", service.connectTimeoutMs, service.stallTimeoutMs, service.transferTimeoutMs});
    // The research tool reads the review site on a thread of its own, with a client of its own.
    CurlTransport researchClient(
        {"Vantrel", service.connectTimeoutMs, service.stallTimeoutMs, service.transferTimeoutMs});
    BackgroundTransport pages(pageClient);
    BackgroundTransport downloads(downloadClient);
    ServiceSession session(main, pages, downloads, service);
    QtDialogs dialogs;
    KeyringPasswordStore passwords;
    TKeelLanguage language(main.Paths.ProgramFolder(), main.Settings);
    CrashReporter reporter(main, language, dialogs, service);
    application.SetCrashReportHook([&] {
        std::string errorClass;
        const std::string log = CrashReporter::LogOfCurrentException(main, errorClass);
        reporter.CrashReportHook(log, errorClass);
    });

    ProgramWindows windows(main, language, dialogs, passwords, session, researchClient);
    reporter.SetMainWindow(&windows.mainForm);
    windows.AlsoOnLanguageChange([&] { reporter.RefreshCaptions(); });
    QObject::connect(&windows.mainForm, &Tmain_form::closing, &reporter, &CrashReporter::CloseReport);
    QObject::connect(&windows.loading, &Tloading_form::startupFinished, &reporter, [&] {
        reporter.OfferEarlierDump();
        CrashOnRequestOfTests();
    });
    QObject::connect(&instance, &SingleInstance::activationRequested, &windows.mainForm,
                     &Tmain_form::ActivateFromSecondStart);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &windows.mainForm, &Tmain_form::SessionEnding);

    QObject::connect(&windows.loading, &Tloading_form::startupFinished, &windows.mainForm, [&] {
        if (settingsUnwritable)
            dialogs.Inform(QString::fromStdString(
                FormatMessage(main.MessageText("STR_SETTINGS_UNWRITABLE"), {*settingsUnwritable})));
    });
    windows.loading.show();
    return QApplication::exec();
}
