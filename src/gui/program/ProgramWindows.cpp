/*
 * Creates the program's windows in member order, records start-up checkpoints between them, and
 * wires their signals to one another. The main, membership and loading windows always exist; the
 * entry, research, theme test and game list editors are made only in developer mode and left null
 * otherwise, so the tool wiring checks for them first. Connect routes status-bar requests to the
 * membership window, the loading window's results to the main window and status bar, and one
 * language refresh to every window that keeps its own texts.
 */
#include "gui/program/ProgramWindows.h"

namespace vantrel {
// Members are built in their declaration order in the header, so checkpoints 10 and 11 run just
// before the membership and loading windows; each comma expression calls Checkpoint and then
// passes main. Reordering the members moves the checkpoints.
ProgramWindows::ProgramWindows(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                               ServiceSession& session, WebTransport& researchTransport, Tloading_form::Timings timings)
    // Start-up steps 10 and 11 fall between the windows' creation.
    : mainForm(main, language, dialogs, passwords)
    , registerForm((main.Checkpoint(10), main), language, dialogs, passwords, session)
    , loading((main.Checkpoint(11), main), language, session, timings)
    , main_(main)
    , language_(language)
    , dialogs_(dialogs)
    , researchTransport_(researchTransport) {
    CreateEditingTools();
    // Checkpoint 13 follows the editing tools' creation; the connections come after it.
    main.Checkpoint(13);
    // The community tab reads the session's last answer through this lambda, which holds a
    // reference, so the session must outlive the main window's use of it.
    mainForm.tab_community->SetService(session.Endpoints(), [&session] { return session.LastAnswer(); });
    Connect();
    ConnectEditingTools();
}

void ProgramWindows::CreateEditingTools() {
    if (!main_.DevMode)
        return;
    // The entry and game list editors both work on the main window's All Games tab.
    entryForm = std::make_unique<Tentry_form>(main_, dialogs_, *mainForm.tab_allgames);
    researchForm = std::make_unique<Tresearch_form>(main_, language_, dialogs_, researchTransport_);
    themeTestForm = std::make_unique<Ttheme_test_form>();
    gamesForm = std::make_unique<Tgames_form>(main_.Paths, dialogs_, *mainForm.tab_allgames);
}

void ProgramWindows::ConnectEditingTools() {
    // All four tools are made together, so entryForm alone tells whether there are any to connect.
    if (!entryForm)
        return;
    // Each connection here names a tool as receiver or context, so Qt drops it when that tool is
    // destroyed.
    QObject::connect(mainForm.developerCommands, &DeveloperCommands::entryEditorRequested, entryForm.get(),
                     &Tentry_form::ShowForAdding);
    QObject::connect(&mainForm, &Tmain_form::editGameRequested, entryForm.get(), [this] { menu_allgames_editClick(); });
    QObject::connect(&loading, &Tloading_form::listsWanted, entryForm.get(), &Tentry_form::AddValueChoices);
    QObject::connect(entryForm.get(), &Tentry_form::gameSaved, &mainForm, &Tmain_form::ShowSavedGame);
    QObject::connect(entryForm.get(), &Tentry_form::devTeamPageRequested, &mainForm, &Tmain_form::ShowCommunityPage);
    // The developer command opens the editor with no title selected; the entry form's request
    // passes its title to select.
    QObject::connect(mainForm.developerCommands, &DeveloperCommands::gameListEditorRequested, gamesForm.get(),
                     [this] { ShowGameListEditor({}); });
    QObject::connect(entryForm.get(), &Tentry_form::gameListEditorRequested, gamesForm.get(),
                     [this](const QString& title) { ShowGameListEditor(title); });
    QObject::connect(gamesForm.get(), &Tgames_form::titlesChanged, entryForm.get(), &Tentry_form::LoadTitleChoices);
    // A review page's link dropped on the editor's title is researched under that title, and the
    // findings come back into the editor.
    QObject::connect(entryForm.get(), &Tentry_form::researchRequested, researchForm.get(), [this](const QUrl& address) {
        // The title is set first, since pressing Go inside ResearchUrl reads it when the run
        // starts.
        researchForm->SetTitle(entryForm->cbx_title->currentText());
        researchForm->ResearchUrl(address);
    });
    QObject::connect(entryForm->cbx_title, &QComboBox::currentTextChanged, researchForm.get(),
                     &Tresearch_form::SetTitle);
    QObject::connect(researchForm.get(), &Tresearch_form::resultsApplied, entryForm.get(),
                     [this](const QStringList& lines) { entryForm->ApplyResearchResults(lines); });
    // Closing the main window ends the program, which ends when no window is left open.
    QObject::connect(&mainForm, &Tmain_form::closing, entryForm.get(), [this] {
        entryForm->hide();
        researchForm->hide();
        themeTestForm->hide();
        gamesForm->hide();
    });
}

void ProgramWindows::ShowGameListEditor(const QString& title) {
    gamesForm->show();
    gamesForm->raise();
    gamesForm->activateWindow();
    // An empty title only brings the editor forward.
    if (!title.isEmpty())
        gamesForm->SelectTitle(title);
}

void ProgramWindows::menu_allgames_editClick() {
    GameListView& list = *mainForm.tab_allgames->list;
    const int row = list.SelectedRow();
    // SelectedRow gives a negative row when nothing is selected; the user is told instead of the
    // editor opening.
    if (row < 0) {
        dialogs_.Inform(QStringLiteral("Oops! To edit a game you must first select one from All Games list."));
        return;
    }
    entryForm->ShowForEditing(list.Rows().Row(row));
}

void ProgramWindows::Connect() {
    QObject::connect(mainForm.statusbar, &MainStatusBar::registerRequested, &registerForm,
                     &Tregister_form::ShowRegister);
    QObject::connect(mainForm.statusbar, &MainStatusBar::logInRequested, &registerForm, &Tregister_form::ShowLogIn);
    QObject::connect(&registerForm, &Tregister_form::loggedIn, &mainForm, &Tmain_form::ShowLoggedIn);
    QObject::connect(&loading, &Tloading_form::newVersionFound, mainForm.statusbar, &MainStatusBar::AnnounceNewVersion);
    // A successful membership check shows the logged-in look with the donor flag; a failed one
    // shows the failed-check look.
    QObject::connect(&loading, &Tloading_form::membershipChecked, &mainForm, [this](bool loggedIn, bool donor) {
        if (loggedIn)
            mainForm.statusbar->ApplyLoggedInPresentation(donor);
        else
            mainForm.statusbar->ApplyFailedCheckPresentation();
    });
    QObject::connect(&loading, &Tloading_form::listsWanted, &mainForm, &Tmain_form::FillLists);
    QObject::connect(&loading, &Tloading_form::startupFinished, &mainForm, &Tmain_form::ShowAfterStartup);
    // The reason is only stored here; it is told after the main window appears, by the later
    // startupFinished connection.
    QObject::connect(&loading, &Tloading_form::databaseUnreadable, &mainForm,
                     [this](const QString& why) { databaseUnreadable_ = why; });
    // The window opens empty on a database it could not read; the user is told why, and that the
    // file is safe.
    QObject::connect(&loading, &Tloading_form::startupFinished, &mainForm, [this] {
        // Connected after ShowAfterStartup, and Qt calls a signal's receivers in connection order,
        // so the message appears over the shown window; an empty reason means none was reported.
        if (!databaseUnreadable_.isEmpty())
            dialogs_.Inform(QString::fromStdString(
                FormatMessage(main_.MessageText("STR_DATABASE_UNREADABLE"), {databaseUnreadable_.toStdString()})));
    });
    // One refresh for the whole program: the loading window's texts, the membership caption and
    // button, then each callback added through AlsoOnLanguageChange, in the order added.
    mainForm.SetLanguageRefresh([this] {
        loading.ShowStartTexts();
        registerForm.RefreshTexts();
        for (const auto& refresh : alsoOnLanguageChange_)
            refresh();
    });
}

} // namespace vantrel
