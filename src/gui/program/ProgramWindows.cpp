#include "gui/program/ProgramWindows.h"

namespace vantrel {
ProgramWindows::ProgramWindows(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                               ServiceSession& session, Tloading_form::Timings timings)
    // Start-up steps 10 and 11 fall between the windows' creation.
    : mainForm(main, language, dialogs, passwords)
    , registerForm((main.Checkpoint(10), main), language, dialogs, passwords, session)
    , loading((main.Checkpoint(11), main), language, session, timings) {
    main.Checkpoint(13);
    Connect();
}

void ProgramWindows::Connect() {
    QObject::connect(mainForm.statusbar, &MainStatusBar::registerRequested, &registerForm,
                     &Tregister_form::ShowRegister);
    QObject::connect(mainForm.statusbar, &MainStatusBar::logInRequested, &registerForm, &Tregister_form::ShowLogIn);
    QObject::connect(&registerForm, &Tregister_form::loggedIn, &mainForm, &Tmain_form::ShowLoggedIn);
    QObject::connect(&loading, &Tloading_form::newVersionFound, mainForm.statusbar, &MainStatusBar::AnnounceNewVersion);
    QObject::connect(&loading, &Tloading_form::membershipChecked, &mainForm, [this](bool loggedIn, bool donor) {
        if (loggedIn)
            mainForm.statusbar->ApplyLoggedInPresentation(donor);
        else
            mainForm.statusbar->ApplyFailedCheckPresentation();
    });
    QObject::connect(&loading, &Tloading_form::listsWanted, &mainForm, &Tmain_form::FillLists);
    QObject::connect(&loading, &Tloading_form::startupFinished, &mainForm, &Tmain_form::ShowAfterStartup);
    mainForm.SetLanguageRefresh([this] {
        loading.ShowStartTexts();
        registerForm.RefreshTexts();
        for (const auto& refresh : alsoOnLanguageChange_)
            refresh();
    });
}

} // namespace vantrel
