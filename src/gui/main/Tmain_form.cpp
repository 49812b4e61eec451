#include "gui/main/Tmain_form.h"

#include "core/app/WindowPlacement.h"
#include "core/database/UserFiles.h"
#include "core/settings/Version.h"
#include "core/support/TextRules.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace vantrel {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int kStatusBarHeight = 26;

// The list columns by section index; the Origins column (section 1) shows after Release.
struct ListColumn {
    const char* caption;
    int width;
    int minimumWidth;
};
constexpr ListColumn kListColumns[] = {
    {"Titles", 125, 37},   {"Origins", 100, 66}, {"Release", 60, 51}, {"Genre", 85, 42}, {"Publisher", 80, 59},
    {"Developer", 80, 63}, {"Rating", 44, 44},   {"Players", 50, 50}, {"ESRB", 48, 37},
};

// The translation exclusions of this window: the check boxes and menu items whose texts are the
// same in every language, and the ESRB column headers.
constexpr const char* kExcludedComponents[] = {"chk_c04",          "chk_c03",           "chk_c02",
                                               "chk_c01",          "menu_fontsize_7",   "menu_fontsize_8",
                                               "menu_fontsize_9",  "menu_fontsize_10",  "menu_fontsize_11",
                                               "menu_fontsize_12", "menu_allgames_edit"};

QFrame* BlackFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("background: black;"));
    frame->setFixedSize(104, 144);
    return frame;
}

QPushButton* StatusButton(QWidget* parent, const char* name, const char* text, bool bold) {
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
    button->setFlat(true);
    return button;
}

} // namespace

Tmain_form::Tmain_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                       QWidget* parent)
    : QMainWindow(parent)
    , main_(main)
    , language_(language)
    , dialogs_(dialogs)
    , passwords_(passwords) {
    BuildWindow();
    FormCreate();
}

void Tmain_form::BuildWindow() {
    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QStringLiteral("Vantrel"));
    setMinimumSize(WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
    resize(837, 599);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setDocumentMode(false);
    setCentralWidget(tabs);
    tab_community = BuildCommunityPage();
    tabs->addTab(tab_community, QStringLiteral("Community"));
    tab_allgames = BuildListPage("tab_allgames", "panel_boxart_thumbnail", panel_boxart_thumbnail, listview_allgames,
                                 "listview_allgames", edit_filter_allgames, lbl_filter_allgames);
    tabs->addTab(tab_allgames, QStringLiteral("All Games"));
    tab_mygames = BuildListPage("tab_mygames", "Panel2", Panel2, listview_my_games, "listview_my_games",
                                edit_filter_mygames, lbl_filter_mygames);
    tabs->addTab(tab_mygames, QStringLiteral("My Games"));
    tab_mynotes = BuildNotesPage();
    tabs->addTab(tab_mynotes, QStringLiteral("My Notes"));
    tab_settings = BuildSettingsPage();
    tabs->addTab(tab_settings, QStringLiteral("Settings"));
    tabs->setCurrentWidget(tab_community);

    // Lies over the thumbnail frame of the list pages, wherever the window is resized to.
    // Made before the window is first shown: it turns the whole window to OpenGL drawing.
    GLSceneViewer1 = new BoxArtView(this);
    GLSceneViewer1->hide();

    BuildStatusBar();
    BuildMenus();
    ConnectList(listview_allgames, edit_filter_allgames, lbl_filter_allgames);
    ConnectList(listview_my_games, edit_filter_mygames, lbl_filter_mygames);

    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (shown_)
            tabsChange(index);
    });
}

QWidget* Tmain_form::BuildCommunityPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tab_community"));
    auto* layout = new QVBoxLayout(page);
    lbl_community =
        new QLabel(QStringLiteral("The community pages of the Vantrel site are not part of this version yet."), page);
    lbl_community->setObjectName(QStringLiteral("lbl_community"));
    lbl_community->setAlignment(Qt::AlignCenter);
    lbl_community->setWordWrap(true);
    layout->addWidget(lbl_community);
    return page;
}

QWidget* Tmain_form::BuildListPage(const char* pageName, const char* frameName, QFrame*& frame, GameListView*& list,
                                   const char* listName, QLineEdit*& filter, QLabel*& filterCount) {
    auto* page = new QWidget(this);
    page->setObjectName(QLatin1String(pageName));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    frame = BlackFrame(page, frameName);
    layout->addWidget(frame, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    auto* filterRow = new QHBoxLayout;
    const QString listId = QString(QLatin1String(listName)).mid(9).remove(QLatin1Char('_'));
    filter = new QLineEdit(page);
    filter->setObjectName(QStringLiteral("edit_filter_") + listId);
    filter->setPlaceholderText(QStringLiteral("Filter by title or any column (Ctrl+F)"));
    filter->setClearButtonEnabled(true);
    filterCount = new QLabel(page);
    filterCount->setObjectName(QStringLiteral("lbl_filter_") + listId);
    filterRow->addWidget(filter, 1);
    filterRow->addWidget(filterCount);
    right->addLayout(filterRow);

    list = new GameListView(page);
    list->setObjectName(QLatin1String(listName));
    QStringList captions;
    for (const ListColumn& column : kListColumns)
        captions << QLatin1String(column.caption);
    list->SetColumnTexts(captions);
    list->header()->moveSection(2, 1); // Release shows before Origins
    for (int section = 0; section < static_cast<int>(std::size(kListColumns)); ++section)
        list->setColumnWidth(section, kListColumns[section].width);
    list->header()->setMinimumSectionSize(kListColumns[8].minimumWidth);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(list, 1);
    if (list->objectName() == QLatin1String("listview_allgames")) {
        tabs_allgames = new QTabWidget(page);
        tabs_allgames->setObjectName(QStringLiteral("tabs_allgames"));
        tab_details = new QWidget(tabs_allgames);
        tab_details->setObjectName(QStringLiteral("tab_details"));
        tabs_allgames->addTab(tab_details, QStringLiteral("Details"));
        auto* detailsLayout = new QVBoxLayout(tab_details);
        detailsLayout->setContentsMargins(0, 0, 0, 0);
        details = new GameDetailsPanel(main_, tab_details);
        detailsLayout->addWidget(details);
        connect(details, &GameDetailsPanel::boxArtRequested, this,
                [this](const QString& id) { GLSceneViewer1->LoadBoxArt(main_.Paths, id.toStdString()); });
        tabs_allgames->setMinimumHeight(232);
        right->addWidget(tabs_allgames);
    }
    layout->addLayout(right, 1);
    return page;
}

QWidget* Tmain_form::BuildNotesPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tab_mynotes"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    memo_mynotes = new QPlainTextEdit(page);
    memo_mynotes->setObjectName(QStringLiteral("memo_mynotes"));
    memo_mynotes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo_mynotes->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: white; }"));
    memo_mynotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo_mynotes);
    connect(memo_mynotes, &QPlainTextEdit::textChanged, this, &Tmain_form::memo_mynotesChange);
    return page;
}

QWidget* Tmain_form::BuildSettingsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tab_settings"));
    auto* layout = new QVBoxLayout(page);
    grp_settings = new QGroupBox(QStringLiteral("Settings"), page);
    grp_settings->setObjectName(QStringLiteral("grp_settings"));
    auto* inner = new QVBoxLayout(grp_settings);
    chk_remember = new QCheckBox(QStringLiteral("Remember Form Size && Position"), grp_settings);
    chk_remember->setObjectName(QStringLiteral("chk_remember"));
    inner->addWidget(chk_remember);
    auto* languageRow = new QHBoxLayout;
    lbl_language = new QLabel(QStringLiteral("Language:"), grp_settings);
    lbl_language->setObjectName(QStringLiteral("lbl_language"));
    cbx_languages = new QComboBox(grp_settings);
    cbx_languages->setObjectName(QStringLiteral("cbx_languages"));
    cbx_languages->setMinimumWidth(145);
    lbl_language->setBuddy(cbx_languages);
    languageRow->addWidget(lbl_language);
    languageRow->addWidget(cbx_languages);
    languageRow->addStretch(1);
    inner->addLayout(languageRow);
    layout->addWidget(grp_settings);
    layout->addStretch(1);
    connect(chk_remember, &QCheckBox::toggled, this, &Tmain_form::chk_rememberClick);
    connect(cbx_languages, &QComboBox::currentIndexChanged, this, &Tmain_form::cbx_languagesChange);
    return page;
}

void Tmain_form::BuildStatusBar() {
    statusbar = new QStatusBar(this);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    statusbar->setFixedHeight(kStatusBarHeight);
    statusbar->setSizeGripEnabled(false);
    setStatusBar(statusbar);
    btn_register = StatusButton(statusbar, "btn_register", "Register Free!", true);
    btn_register->setFixedWidth(135);
    btn_logout = StatusButton(statusbar, "btn_logout", "Log Out", false);
    lbl_welcome = new QLabel(statusbar);
    lbl_welcome->setObjectName(QStringLiteral("lbl_welcome"));
    btn_login = StatusButton(statusbar, "btn_login", "Log In", true);
    btn_donate = StatusButton(statusbar, "btn_donate", "Donate", false);
    btn_donate->setFixedWidth(80);
    lbl_update = new QLabel(statusbar);
    lbl_update->setObjectName(QStringLiteral("lbl_update"));
    lbl_update->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_update->setMinimumWidth(400);
    lbl_update->setTextFormat(Qt::RichText);
    lbl_update->setEnabled(false);
    for (QWidget* panel :
         {static_cast<QWidget*>(btn_register), static_cast<QWidget*>(btn_logout), static_cast<QWidget*>(lbl_welcome),
          static_cast<QWidget*>(btn_login), static_cast<QWidget*>(btn_donate)})
        statusbar->addWidget(panel);
    statusbar->addPermanentWidget(lbl_update);
    btn_logout->hide();
    lbl_welcome->hide();
    btn_login->hide();
    // Log Out and Donate lead to the community pages, which this version does not have yet.
    btn_logout->setEnabled(false);
    btn_donate->setEnabled(false);
    connect(btn_register, &QPushButton::clicked, this, &Tmain_form::registerRequested);
    connect(btn_login, &QPushButton::clicked, this, &Tmain_form::logInRequested);
    connect(lbl_update, &QLabel::linkActivated, this,
            [this](const QString& link) { dialogs_.OpenWebAddress(QUrl(link)); });
}

void Tmain_form::FormCreate() {
    main_.Checkpoint(4);
    language_.set_LanguagesPath(QStringLiteral("languages"));
    for (const char* component : kExcludedComponents)
        language_.Exclusions().Add("main_form." + std::string(component));
    language_.Exclusions().Add("main_form.listview_allgames.HeaderSections.Item[8].Text");
    language_.Exclusions().Add("main_form.listview_my_games.HeaderSections.Item[8].Text");
    language_.TranslateForm(*this, main_.DevMode);
    main_.AddDefaultMessages();
    language_.LoadMessages(main_.Messages, main_.DevMode);
    main_.SeedRandom(std::random_device{}());
    main_.Checkpoint(5);
    const QString caption = QStringLiteral("Vantrel %1 - Beta").arg(QLatin1String(kProgramVersion.data()));
    setWindowTitle(main_.DevMode ? caption + QStringLiteral(" - DEVELOPMENT MODE") : caption);
    menu_allgames_edit->setVisible(main_.DevMode);
    LoadPersonalNotes();
    main_.Checkpoint(6);
    ReadMembership();
    ReadRememberSetting();
    main_.Checkpoint(7);
    ApplyPlacement();
    created_ = true;
}

void Tmain_form::LoadPersonalNotes() {
    const UserFiles files{main_.Paths};
    std::optional<std::string> text = files.ReadMyNotes();
    if (!text) {
        text = files.ReadReadme();
        main_.ReadmeShown = text.has_value();
    }
    if (!text)
        return;
    main_.NotesLoading = true;
    memo_mynotes->setPlainText(FromUtf8(*text));
    main_.LastSavedNotes = memo_mynotes->toPlainText().toStdString();
    main_.NotesLoading = false;
}

void Tmain_form::ReadMembership() {
    main_.MemberName = std::get<std::string>(main_.ReadSetting("membership", SettingType::Text, "m"));
    // A password left in the settings file by an older version moves into the keyring.
    if (main_.SettingExists("membership", "p")) {
        main_.MemberPassword = std::get<std::string>(main_.ReadSetting("membership", SettingType::Text, "p"));
        if (!main_.MemberName.empty())
            passwords_.Write(main_.MemberName, main_.MemberPassword);
        main_.Settings.EraseKey("membership", "p");
    } else if (!main_.MemberName.empty()) {
        main_.MemberPassword = passwords_.Read(main_.MemberName).value_or("");
    }
    auto_login_pending = !main_.MemberName.empty() && !main_.MemberPassword.empty();
}

void Tmain_form::ReadRememberSetting() {
    if (main_.SettingExists("settings", "fs")) {
        main_.RememberPlacement = std::get<bool>(main_.ReadSetting("settings", SettingType::Boolean, "fs"));
        return;
    }
    main_.WriteSetting("settings", main_.RememberPlacement, "fs");
    chk_remember->setChecked(true);
    chk_rememberClick(true);
}

void Tmain_form::ApplyPlacement() {
    const QSignalBlocker blocker(chk_remember);
    chk_remember->setChecked(main_.RememberPlacement);
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    std::optional<WindowPlacement::Rect> placement;
    const bool stored = main_.SettingExists("settings", "fx") && main_.SettingExists("settings", "fy") &&
                        main_.SettingExists("settings", "fw") && main_.SettingExists("settings", "fh");
    if (main_.RememberPlacement && stored) {
        const auto read = [this](const char* key) {
            return std::get<int>(main_.ReadSetting("settings", SettingType::Integer, key));
        };
        const QRect desktop = screen->virtualGeometry();
        placement = WindowPlacement::RememberedPlacement({read("fx"), read("fy"), read("fw"), read("fh")},
                                                         desktop.width(), desktop.height());
    }
    const bool remembered = placement.has_value();
    if (!placement) {
        const QRect work = screen->availableGeometry();
        placement = WindowPlacement::DefaultPlacement({work.x(), work.y(), work.width(), work.height()});
    }
    move(placement->x, placement->y);
    resize(placement->width, placement->height);
    main_.Checkpoint(remembered ? 8 : 9);
}

void Tmain_form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_)
        FormShow();
}

void Tmain_form::FormShow() {
    shown_ = true;
    main_.Checkpoint(31);
    GLSceneViewer1->StopAutoRotation();
    GLSceneViewer1->hide();
    main_.Checkpoint(32);
    QStringList names;
    language_.ListLanguages(names);
    filling_languages = true;
    cbx_languages->clear();
    const int current = language_.IndexOfCurrentLanguage(names);
    cbx_languages->addItems(names);
    cbx_languages->setCurrentIndex(current);
    filling_languages = false;
}

bool Tmain_form::IsListPage(int index) const {
    const QString caption = tabs->tabText(index);
    return caption == language_.GetComponentText(QStringLiteral("main_form.tab_allgames.Caption"),
                                                 QStringLiteral("All Games")) ||
           caption ==
               language_.GetComponentText(QStringLiteral("main_form.tab_mygames.Caption"), QStringLiteral("My Games"));
}

void Tmain_form::PlaceBoxArtView() {
    QFrame* frame = tabs->currentWidget() == tab_mygames ? Panel2 : panel_boxart_thumbnail;
    GLSceneViewer1->move(frame->mapTo(this, QPoint(2, 2)));
}

void Tmain_form::SelectPageQuietly(QWidget* page) {
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentWidget(page);
}

void Tmain_form::tabsChange(int index) {
    if (!IsListPage(index)) {
        GLSceneViewer1->StopAutoRotation();
        GLSceneViewer1->hide();
        return;
    }
    PlaceBoxArtView();
    GLSceneViewer1->show();
    GLSceneViewer1->raise();
    GameListView* list = tabs->widget(index) == tab_allgames ? listview_allgames : listview_my_games;
    if (list->SelectedRow() >= 0) {
        // Forgetting the shown game makes the selected row load again.
        if (list == listview_allgames) {
            main_.CurrentAllGamesId.clear();
            listview_allgamesClick();
        } else {
            main_.CurrentMyGamesId.clear();
            listview_my_gamesClick();
        }
        list->setFocus();
    } else {
        GLSceneViewer1->ShowPlaceholder();
    }
}

void Tmain_form::cbx_languagesChange(int index) {
    if (filling_languages || index < 0)
        return;
    language_.SelectLanguage(cbx_languages->itemText(index));
    language_.LoadMessages(main_.Messages, false);
    RefreshWelcomeText();
    if (lbl_update->isEnabled())
        AnnounceNewVersion(lbl_update->property("address").toString());
    if (refreshOtherWindows_)
        refreshOtherWindows_();
}

void Tmain_form::chk_rememberClick(bool checked) {
    main_.RememberPlacement = checked;
    main_.WriteSetting("settings", checked, "fs");
}

void Tmain_form::memo_mynotesChange() {
    const std::string text = memo_mynotes->toPlainText().toStdString();
    if (main_.NotesLoading || text == main_.LastSavedNotes)
        return;
    if (main_.ReadmeShown) {
        // The first change to the read-me starts the user's own, empty notes.
        main_.ReadmeShown = false;
        memo_mynotes->clear();
        return;
    }
    SaveNotes(memo_mynotes->toPlainText());
}

void Tmain_form::SaveNotes(const QString& text) {
    const std::string notes = text.toStdString();
    if (auto saved = UserFiles(main_.Paths).WriteMyNotes(notes); !saved)
        throw std::runtime_error("Unable to write to " + saved.error().message);
    main_.LastSavedNotes = notes;
}

void Tmain_form::ApplyLoggedInPresentation(bool donor) {
    btn_register->hide();
    btn_logout->show();
    RefreshWelcomeText();
    lbl_welcome->show();
    btn_login->hide();
    if (donor)
        btn_donate->hide();
}

void Tmain_form::ApplyFailedCheckPresentation() {
    btn_register->hide();
    btn_logout->hide();
    lbl_welcome->hide();
    btn_login->show();
    btn_donate->show();
}

void Tmain_form::RefreshWelcomeText() {
    if (main_.MemberName.empty()) {
        lbl_welcome->clear();
        return;
    }
    lbl_welcome->setText(
        QStringLiteral(" %1, %2! ").arg(FromUtf8(main_.MessageText("STR_WELCOME")), FromUtf8(main_.MemberName)));
}

void Tmain_form::AnnounceNewVersion(const QString& address) {
    lbl_update->setProperty("address", address);
    lbl_update->setText(
        QStringLiteral("<a href=\"%1\" style=\"color: blue; font-weight: bold;\">%2</a>")
            .arg(address.toHtmlEscaped(), FromUtf8(main_.MessageText("STR_NEWVERSION")).toHtmlEscaped()));
    lbl_update->setToolTip(FromUtf8(main_.MessageText("STR_NEWVERSION_HINT")));
    lbl_update->setEnabled(true);
}

QString Tmain_form::TitlesText() const {
    return FromUtf8(main_.MessageText("STR_TITLES"));
}

void Tmain_form::FillAllGames(const TGameList& games) {
    listview_allgames->Rows().Fill(games);
    listview_allgames->ShowCountAndSortByTitle(TitlesText());
}

void Tmain_form::FillMyGames(const TGameList& games, const std::vector<std::size_t>& positions) {
    listview_my_games->Rows().Fill(games, positions);
    listview_my_games->ShowCountAndSortByTitle(TitlesText());
}

void Tmain_form::BuildMenus() {
    const auto action = [this](QMenu* menu, const char* name, const char* text) {
        auto* item = menu->addAction(QLatin1String(text));
        item->setObjectName(QLatin1String(name));
        return item;
    };
    main_menu_allgames = new QMenu(this);
    main_menu_allgames->setObjectName(QStringLiteral("main_menu_allgames"));
    menu_allgames_add = action(main_menu_allgames, "menu_allgames_add", "Add To \"My Games\" Collection");
    menu_fontsize = main_menu_allgames->addMenu(QStringLiteral("Font Size"));
    menu_fontsize->setObjectName(QStringLiteral("menu_fontsize"));
    auto* sizes = new QActionGroup(this);
    for (int points = 7; points <= 12; ++points) {
        const std::string name = "menu_fontsize_" + std::to_string(points);
        QAction* item = action(menu_fontsize, name.c_str(), std::to_string(points).c_str());
        item->setCheckable(true);
        item->setChecked(points == 7);
        sizes->addAction(item);
        menu_fontsize_items.push_back(item);
        connect(item, &QAction::triggered, this, [this, points] { menu_fontsize_7Click(points); });
    }
    menu_gamechecks = main_menu_allgames->addMenu(QStringLiteral("Game Checks"));
    menu_gamechecks->setObjectName(QStringLiteral("menu_gamechecks"));
    auto* checks = new QActionGroup(this);
    menu_main_checknone = action(menu_gamechecks, "menu_main_checknone", "Nothing Checked");
    menu_main_checkmygames = action(menu_gamechecks, "menu_main_checkmygames", "My Games Checked");
    menu_main_checkuncollected = action(menu_gamechecks, "menu_main_checkuncollected", "Uncollected Checked");
    for (QAction* item : {menu_main_checknone, menu_main_checkmygames, menu_main_checkuncollected}) {
        item->setCheckable(true);
        checks->addAction(item);
        connect(item, &QAction::triggered, this, &Tmain_form::menu_main_checknoneClick);
    }
    menu_main_checknone->setChecked(true);
    menu_allgames_edit = action(main_menu_allgames, "menu_allgames_edit", "Edit Game");
    menu_allgames_edit->setVisible(false);
    connect(menu_allgames_add, &QAction::triggered, this, &Tmain_form::menu_allgames_addClick);
    connect(menu_allgames_edit, &QAction::triggered, this, &Tmain_form::editGameRequested);

    menu_main_mygames = new QMenu(this);
    menu_main_mygames->setObjectName(QStringLiteral("menu_main_mygames"));
    menu_mygames_remove = action(menu_main_mygames, "menu_mygames_remove", "Remove From \"My Games\" Collection");
    connect(menu_mygames_remove, &QAction::triggered, this, &Tmain_form::menu_mygames_removeClick);

    connect(listview_allgames, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menu_allgames_add->setEnabled(listview_allgames->Rows().rowCount() > 0);
        main_menu_allgames->popup(listview_allgames->viewport()->mapToGlobal(at));
    });
    connect(listview_my_games, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menu_mygames_remove->setEnabled(listview_my_games->Rows().rowCount() > 0);
        menu_main_mygames->popup(listview_my_games->viewport()->mapToGlobal(at));
    });
    connect(listview_allgames, &QAbstractItemView::doubleClicked, this, &Tmain_form::listview_allgamesDblClick);
    connect(listview_allgames, &GameListView::rowSelected, this, &Tmain_form::listview_allgamesClick);
    connect(listview_allgames, &QAbstractItemView::clicked, this, &Tmain_form::listview_allgamesClick);
    connect(listview_my_games, &GameListView::rowSelected, this, &Tmain_form::listview_my_gamesClick);
    connect(listview_my_games, &QAbstractItemView::clicked, this, &Tmain_form::listview_my_gamesClick);
}

void Tmain_form::ConnectList(GameListView* list, QLineEdit* filter, QLabel* filterCount) {
    connect(filter, &QLineEdit::textChanged, this, [this, list, filterCount](const QString& word) {
        list->Order().SetFilterWord(word);
        RefreshFilterCount(list, filterCount);
    });
    // Escape in the filter field clears it; Ctrl+F on the page goes to it.
    auto* clear = new QAction(filter);
    clear->setShortcut(QKeySequence(Qt::Key_Escape));
    clear->setShortcutContext(Qt::WidgetShortcut);
    filter->addAction(clear);
    connect(clear, &QAction::triggered, filter, &QLineEdit::clear);
    auto* find = new QAction(list->parentWidget());
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    list->parentWidget()->addAction(find);
    connect(find, &QAction::triggered, filter, [filter] {
        filter->setFocus();
        filter->selectAll();
    });
    const auto refresh = [this, list, filterCount] { RefreshFilterCount(list, filterCount); };
    connect(&list->Order(), &QAbstractItemModel::rowsInserted, this, refresh);
    connect(&list->Order(), &QAbstractItemModel::rowsRemoved, this, refresh);
    connect(&list->Order(), &QAbstractItemModel::modelReset, this, refresh);
    connect(&list->Order(), &QAbstractItemModel::layoutChanged, this, refresh);
    if (list == listview_my_games) {
        // Every change of the collection's rows shows in the title header's count.
        const auto count = [this] {
            listview_my_games->SetColumnText(
                0, QStringLiteral("%1 - %2").arg(TitlesText()).arg(listview_my_games->Rows().rowCount()));
        };
        connect(&list->Rows(), &QAbstractItemModel::rowsInserted, this, count);
        connect(&list->Rows(), &QAbstractItemModel::rowsRemoved, this, count);
    }
}

void Tmain_form::RefreshFilterCount(GameListView* list, QLabel* filterCount) {
    const int all = list->Rows().rowCount();
    const int shown = list->Order().rowCount();
    filterCount->setText(shown == all ? QString() : QStringLiteral("%1 of %2").arg(shown).arg(all));
}

void Tmain_form::listview_allgamesClick() {
    const int selected = listview_allgames->SelectedRow();
    if (selected < 0) {
        details->ShowNoSelection();
        return;
    }
    const GameRow& row = listview_allgames->Rows().Row(selected);
    details->ShowRow(FromUtf8(row.title), row.rowKey);
}

void Tmain_form::listview_my_gamesClick() {
    const int selected = listview_my_games->SelectedRow();
    if (selected < 0)
        return;
    GLSceneViewer1->SelectGame(main_.Paths, listview_my_games->Rows().Row(selected).rowKey, main_.CurrentMyGamesId);
}

void Tmain_form::listview_allgamesDblClick() {
    if (main_.DevMode)
        Q_EMIT editGameRequested();
    else
        menu_allgames_addClick();
}

void Tmain_form::menu_allgames_addClick() {
    const int selected = listview_allgames->SelectedRow();
    if (selected < 0) {
        dialogs_.Inform(QStringLiteral("Oops! To add a game you must first select one from All Games list."));
        return;
    }
    const GameRow& row = listview_allgames->Rows().Row(selected);
    const auto& collection = listview_my_games->Rows().Rows();
    // Titles, not ids, decide whether a game is in the collection already.
    if (std::any_of(collection.begin(), collection.end(),
                    [&](const GameRow& mine) { return mine.title == row.title; })) {
        dialogs_.Inform(QStringLiteral("You already have this game in your \"My Games\" list."));
        return;
    }
    const auto game = main_.Games.FindById(row.Id());
    if (!game)
        return;
    const std::string title = main_.Games[*game].a;
    listview_my_games->Rows().Append(main_.Games[*game]);
    listview_my_games->ShowCountAndSortByTitle(TitlesText());
    const QString myGamesCaption =
        language_.GetComponentText(QStringLiteral("main_form.tab_mygames.Caption"), QStringLiteral("My Games"));
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->tabText(page) == myGamesCaption) {
            SelectPageQuietly(tabs->widget(page));
            break;
        }
    }
    const auto& rows = listview_my_games->Rows().Rows();
    const auto added = std::find_if(rows.begin(), rows.end(), [&](const GameRow& mine) { return mine.title == title; });
    listview_my_games->SelectRowAtTop(static_cast<int>(added - rows.begin()));
    SaveMyGames();
    RefreshGameChecks();
}

void Tmain_form::menu_mygames_removeClick() {
    const int selected = listview_my_games->SelectedRow();
    if (selected >= 0)
        listview_my_games->Rows().removeRows(selected, 1);
    SaveMyGames();
    listview_my_games->SetColumnText(
        0, QStringLiteral("%1 - %2").arg(TitlesText()).arg(listview_my_games->Rows().rowCount()));
    RefreshGameChecks();
}

void Tmain_form::SaveMyGames() {
    std::vector<std::string> ids;
    // In list order, as the user sees the rows, rows hidden by the filter included.
    for (const int row : listview_my_games->Order().SourceRowsInOrder())
        ids.push_back(listview_my_games->Rows().Row(row).Id());
    if (auto saved = UserFiles(main_.Paths).WriteMyGames(ids); !saved)
        throw std::runtime_error("Unable to write to " + saved.error().message);
}

void Tmain_form::ApplyGameChecks(bool markCollected) {
    const UserFiles files(main_.Paths);
    if (!std::filesystem::exists(main_.Paths.MyGamesFile()))
        return;
    std::unordered_set<std::string> collected;
    for (const std::string& line : files.ReadMyGames())
        collected.insert(ToLowerAscii(line));
    const auto& rows = listview_allgames->Rows().Rows();
    std::vector<bool> checked(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        checked[i] = collected.contains(ToLowerAscii(rows[i].Id())) == markCollected;
    listview_allgames->Rows().SetChecks(checked);
}

void Tmain_form::menu_main_checknoneClick() {
    const bool show = !menu_main_checknone->isChecked();
    listview_allgames->Rows().SetChecksVisible(show);
    RefreshGameChecks();
}

void Tmain_form::RefreshGameChecks() {
    if (menu_main_checkmygames->isChecked())
        ApplyGameChecks(true);
    else if (menu_main_checkuncollected->isChecked())
        ApplyGameChecks(false);
}

void Tmain_form::menu_fontsize_7Click(int points) {
    listview_allgames->SetFontSize(points);
}

void Tmain_form::ActivateFromSecondStart() {
    showNormal();
    raise();
    activateWindow();
}

void Tmain_form::closeEvent(QCloseEvent* event) {
    if (!sessionEnding_ && main_.DatabaseLoaded && main_.DatabaseModified &&
        dialogs_.AskYesNo(
            QStringLiteral("Vantrel - Save changes before exiting?"),
            QStringLiteral("Some games have been added or edited. Would you like to save your changes?"))) {
        if (auto saved = main_.SaveDatabase(main_.Games); !saved) {
            // Closing now would lose the changes: the window stays open so the user can try again.
            dialogs_.Inform(QStringLiteral("The database could not be saved: %1").arg(FromUtf8(saved.error().message)));
            event->ignore();
            return;
        }
    }
    event->accept();
}

void Tmain_form::RememberPlacement() {
    if (!created_ || !main_.RememberPlacement || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    main_.WriteSetting("settings", x(), "fx");
    main_.WriteSetting("settings", y(), "fy");
    main_.WriteSetting("settings", width(), "fw");
    main_.WriteSetting("settings", height(), "fh");
}

void Tmain_form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    RememberPlacement();
}

void Tmain_form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (GLSceneViewer1->isVisible())
        PlaceBoxArtView();
    RememberPlacement();
}

void Tmain_form::mouseDoubleClickEvent(QMouseEvent* event) {
    QMainWindow::mouseDoubleClickEvent(event);
    // The maintainers' way to see the unexpected-error path at work.
    if (main_.DevMode)
        throw std::invalid_argument("'Hello' is not a valid integer value");
}

} // namespace vantrel
