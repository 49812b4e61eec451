#pragma once

#include "core/app/PasswordStore.h"
#include "core/app/Tmain.h"
#include "core/session/ServiceSession.h"
#include "gui/loading/Tloading_form.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/main/Tmain_form.h"
#include "gui/membership/Tregister_form.h"
#include "gui/research/Tresearch_form.h"
#include "gui/support/Dialogs.h"
#include "gui/workbench/Tentry_form.h"
#include "gui/workbench/Tgames_form.h"
#include "gui/workbench/Ttheme_test_form.h"

#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

// The program's windows, created in their order and connected: the main window, the membership
// window, the loading window that runs the start-up, and in developer mode the editing tools. The windows know nothing
// of each other; what one announces, this passes to the others.
class ProgramWindows {
public:
    ProgramWindows(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                   ServiceSession& session, WebTransport& researchTransport, Tloading_form::Timings timings = {});

    Tmain_form mainForm;
    Tregister_form registerForm;
    Tloading_form loading;
    // The editing tools, made in developer mode only, hidden until asked for.
    std::unique_ptr<Tentry_form> entryForm;
    std::unique_ptr<Ttheme_test_form> themeTestForm;
    std::unique_ptr<Tgames_form> gamesForm;
    // Developer mode only; reads the review site through the research transport.
    std::unique_ptr<Tresearch_form> researchForm;

    // Run after a language change too, for windows that come and go (the bug reports).
    void AlsoOnLanguageChange(std::function<void()> refresh) { alsoOnLanguageChange_.push_back(std::move(refresh)); }

private:
    void Connect();
    void CreateEditingTools();
    void ConnectEditingTools();
    // "Edit Game" on the All Games list.
    void menu_allgames_editClick();
    void ShowGameListEditor(const QString& title);

    Tmain& main_;
    TKeelLanguage& language_;
    Dialogs& dialogs_;
    WebTransport& researchTransport_;
    std::vector<std::function<void()>> alsoOnLanguageChange_;
    // Why "Vantrel.xml" could not be read, told once the main window is up.
    QString databaseUnreadable_;
};

} // namespace vantrel
