#include "gui/support/VantrelApplication.h"

#include <cstdio>
#include <exception>

namespace vantrel {

VantrelApplication::VantrelApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool VantrelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void VantrelApplication::ReportCurrentException() {
    if (!hook_) {
        std::fputs("vantrel: an unexpected error was not reported\n", stderr);
        return;
    }
    try {
        hook_();
    } catch (...) {
        // Reporting must not fail the program it reports on: the error is already on its way out.
        std::fputs("vantrel: an unexpected error could not be reported\n", stderr);
    }
}

} // namespace vantrel
