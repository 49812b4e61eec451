#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace vantrel {

// The application object of the desktop program. An exception that escapes an event handler ends
// up here instead of ending the program: it is handed to the crash report hook, and the program
// goes on.
class VantrelApplication : public QApplication {
    Q_OBJECT

public:
    // Receives the exception's class and message.
    using CrashReportHook = std::function<void(const std::string& errorClass, const std::string& message)>;

    VantrelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void SetCrashReportHook(CrashReportHook hook) { hook_ = std::move(hook); }

    // Writes what is known about an unexpected end to standard error before the program stops.
    static void InstallTerminateHandler();

private:
    void Report(const std::string& errorClass, const std::string& message);

    CrashReportHook hook_;
};

} // namespace vantrel
