#pragma once

#include <QApplication>
#include <functional>

namespace vantrel {

// The application object of the desktop program. An exception that escapes an event handler ends
// up here instead of ending the program: the crash report hook is called while the exception is
// being handled (so that it can look at it), and the program goes on.
class VantrelApplication : public QApplication {
    Q_OBJECT

public:
    using CrashReportHook = std::function<void()>;

    VantrelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void SetCrashReportHook(CrashReportHook hook) { hook_ = std::move(hook); }
    // Hands the exception being handled to the hook; for unexpected errors that reach the program
    // outside an event handler, such as in the answer of a page's script.
    void ReportCurrentException();

private:
    CrashReportHook hook_;
};

} // namespace vantrel
