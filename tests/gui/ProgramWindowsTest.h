#pragma once

#include "GuiDoubles.h"
#include "core/app/Tmain.h"
#include "core/net/ServiceSettings.h"
#include "core/session/ServiceSession.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/program/ProgramWindows.h"
#include "support/FakeTransport.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::test {

// The program's windows built on a test folder as the program builds them, with an in-memory
// service at "http://svc", no update pause, and a start timer and fade of a millisecond.
class ProgramWindowsTest : public ::testing::Test {
protected:
    // Builds the windows afresh, dropping those of an earlier start first.
    void CreateWindows(std::vector<std::string> arguments) {
        windows.reset();
        session.reset();
        language.reset();
        main = std::make_unique<Tmain>(dir.Path(), std::move(arguments));
        language = std::make_unique<TKeelLanguage>(dir.Path(), main->Settings);
        ServiceSettings settings;
        settings.url = "http://svc";
        settings.pauseMs = 0;
        session = std::make_unique<ServiceSession>(*main, service, service, settings);
        windows = std::make_unique<ProgramWindows>(*main, *language, dialogs, passwords, *session, service,
                                                   Tloading_form::Timings{1, 1});
    }

    // Shows the loading window and waits until the start-up has run to its end.
    void RunStartUp() {
        QSignalSpy finished(&windows->loading, &Tloading_form::startupFinished);
        windows->loading.show();
        ASSERT_TRUE(finished.wait(10000));
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    MemoryPasswordStore passwords;
    FakeTransport service;
    std::unique_ptr<Tmain> main;
    std::unique_ptr<TKeelLanguage> language;
    std::unique_ptr<ServiceSession> session;
    std::unique_ptr<ProgramWindows> windows;
};

} // namespace vantrel::test
