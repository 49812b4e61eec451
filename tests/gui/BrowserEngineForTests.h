#pragma once

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vantrel::test {

// Lets the Community page's browser engine start on the tests' display: its sandbox refuses to run
// as root, and the virtual display has no GPU. Called before the application object is made; the
// program itself never sets these.
inline void PrepareBrowserEngineForTests() {
    std::string flags = "--disable-gpu";
    if (::geteuid() == 0)
        flags += " --no-sandbox";
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 0);
    // The engine describes its graphics set-up at every start.
    ::setenv("QT_LOGGING_RULES", "qt.webenginecontext.info=false", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace vantrel::test
