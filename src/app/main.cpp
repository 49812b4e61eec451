// vantrel: the desktop program. Starts one copy per user, creates the windows in their order and
// hands over to the loading window, which runs the start-up and then shows the main window.

#include "core/app/BundledAssets.h"
#include "core/app/ProgramFolder.h"
#include "core/app/Tmain.h"
#include "core/net/CurlTransport.h"
#include "core/net/ServiceSettings.h"
#include "core/session/ServiceSession.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/program/ProgramWindows.h"
#include "gui/support/BackgroundTransport.h"
#include "gui/support/KeyringPasswordStore.h"
#include "gui/support/QtDialogs.h"
#include "gui/support/SingleInstance.h"
#include "gui/support/VantrelApplication.h"

#include <QMessageBox>

namespace {

constexpr char kInstanceName[] = "DDA8D6B3-1367-39C6-C9D9-562B133544B3";

std::vector<std::string> ProgramArguments(const QStringList& arguments) {
    std::vector<std::string> result;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        result.push_back(arguments[i].toStdString());
    return result;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantrel;
    VantrelApplication::InstallTerminateHandler();
    VantrelApplication application(argc, argv);
    const std::filesystem::path executableFolder = ProgramFolder::ExecutableFolder();
    Tmain main(ProgramFolder::Resolve(executableFolder), ProgramArguments(QApplication::arguments()));
    application.SetCrashReportHook([](const std::string& errorClass, const std::string& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Vantrel"),
                              QStringLiteral("An unexpected error occurred (%1):\n%2")
                                  .arg(QString::fromStdString(errorClass), QString::fromStdString(message)));
    });

    main.Checkpoint(1);
    SingleInstance instance(SingleInstance::NameForUser(QLatin1String(kInstanceName)));
    if (instance.AskRunningCopyToActivate())
        return 0;
    instance.Listen();
    main.Checkpoint(2);
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    main.Checkpoint(3);
    BundledAssets::InstallInto(main.Paths.ProgramFolder(),
                               BundledAssets::Find(executableFolder, VANTREL_SOURCE_ASSETS));

    const ServiceSettings service = ServiceSettings::Read(main.Settings);
    CurlTransport pageClient({TKeelWebParser::kUserAgent, service.connectTimeoutMs, service.stallTimeoutMs});
    CurlTransport downloadClient({"Vantrel", service.connectTimeoutMs, service.stallTimeoutMs});
    BackgroundTransport pages(pageClient);
    BackgroundTransport downloads(downloadClient);
    ServiceSession session(main, pages, downloads, service);
    QtDialogs dialogs;
    KeyringPasswordStore passwords;
    TKeelLanguage language(main.Paths.ProgramFolder(), main.Settings);

    ProgramWindows windows(main, language, dialogs, passwords, session);
    QObject::connect(&instance, &SingleInstance::activationRequested, &windows.mainForm,
                     &Tmain_form::ActivateFromSecondStart);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &windows.mainForm, &Tmain_form::SessionEnding);

    windows.loading.show();
    return QApplication::exec();
}
