#pragma once

#include "core/app/Tmain.h"
#include "core/net/ServiceSettings.h"
#include "gui/bugreport/Tbugreport_form.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/support/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <string>

namespace vantrel {

// Where unexpected errors end up. An exception that escapes an event handler opens the bug report
// window with its log (or brings forward the one already open, keeping its log); before the main
// window exists the log goes to "dump.txt" instead. A "dump.txt" left by an earlier run, after a
// crash that could open no window, is offered through the same window at the next start and
// removed once sent or declined.
class CrashReporter : public QObject {
    Q_OBJECT

public:
    CrashReporter(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, ServiceSettings service);

    // From now on the main window exists and owns the report windows.
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    // The hook of the unexpected-error path, with the log built.
    void CrashReportHook(const std::string& log, const std::string& errorClass);
    // The exception being handled, with the stack where it was thrown.
    static std::string LogOfCurrentException(const Tmain& main, std::string& errorClass);
    // Offers the "dump.txt" of an earlier run, when there is one.
    void OfferEarlierDump();
    // The open report window, if any.
    Tbugreport_form* OpenReport() const { return report_; }
    // After a language change.
    void RefreshCaptions();
    // The main window closes: an open report goes with it.
    void CloseReport();

    // Makes std::terminate write "dump.txt" before the program ends, and fatal signals too.
    static void InstallEndHandlers(const Tmain& main);

private:
    Tbugreport_form* OpenWindow(const QString& log, const QString& errorClass);

    Tmain& main_;
    TKeelLanguage& language_;
    Dialogs& dialogs_;
    ServiceSettings service_;
    QPointer<QWidget> mainWindow_;
    QPointer<Tbugreport_form> report_;
};

} // namespace vantrel
