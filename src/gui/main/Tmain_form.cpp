#include "main/Tmain_form.h"

#include "app/Version.h"
#include "app/WindowPlacement.h"
#include "database/UserFiles.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <stdexcept>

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
                                 "listview_allgames");
    tabs->addTab(tab_allgames, QStringLiteral("All Games"));
    tab_mygames = BuildListPage("tab_mygames", "Panel2", Panel2, listview_my_games, "listview_my_games");
    tabs->addTab(tab_mygames, QStringLiteral("My Games"));
    tab_mynotes = BuildNotesPage();
    tabs->addTab(tab_mynotes, QStringLiteral("My Notes"));
    tab_settings = BuildSettingsPage();
    tabs->addTab(tab_settings, QStringLiteral("Settings"));
    tabs->setCurrentWidget(tab_community);

    // Lies over the thumbnail frame of the list pages, wherever the window is resized to.
    GLSceneViewer1 = new QFrame(this);
    GLSceneViewer1->setObjectName(QStringLiteral("GLSceneViewer1"));
    GLSceneViewer1->setStyleSheet(QStringLiteral("background: black;"));
    GLSceneViewer1->setFixedSize(100, 140);
    GLSceneViewer1->hide();

    BuildStatusBar();

    timer_autorotate = new QTimer(this);
    timer_autorotate->setObjectName(QStringLiteral("timer_autorotate"));
    timer_autorotate->setInterval(30);
    timer_enablerotate = new QTimer(this);
    timer_enablerotate->setObjectName(QStringLiteral("timer_enablerotate"));
    timer_enablerotate->setInterval(3000);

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
                                   const char* listName) {
    auto* page = new QWidget(this);
    page->setObjectName(QLatin1String(pageName));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    frame = BlackFrame(page, frameName);
    layout->addWidget(frame, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    list = new GameListView(page);
    list->setObjectName(QLatin1String(listName));
    QStringList captions;
    for (const ListColumn& column : kListColumns)
        captions << QLatin1String(column.caption);
    list->SetColumnTexts(captions);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(true);
    list->header()->setSectionsMovable(false);
    list->header()->moveSection(2, 1); // Release shows before Origins
    for (int section = 0; section < static_cast<int>(std::size(kListColumns)); ++section)
        list->setColumnWidth(section, kListColumns[section].width);
    right->addWidget(list, 1);
    if (list->objectName() == QLatin1String("listview_allgames")) {
        tabs_allgames = new QTabWidget(page);
        tabs_allgames->setObjectName(QStringLiteral("tabs_allgames"));
        tab_details = new QWidget(tabs_allgames);
        tab_details->setObjectName(QStringLiteral("tab_details"));
        tabs_allgames->addTab(tab_details, QStringLiteral("Details"));
        tabs_allgames->setMinimumHeight(200);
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
    timer_autorotate->stop();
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

void Tmain_form::SelectPageQuietly(QWidget* page) {
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentWidget(page);
}

void Tmain_form::tabsChange(int index) {
    if (!IsListPage(index)) {
        timer_autorotate->stop();
        GLSceneViewer1->hide();
        return;
    }
    QFrame* frame = tabs->widget(index) == tab_allgames ? panel_boxart_thumbnail : Panel2;
    GLSceneViewer1->move(frame->mapTo(this, QPoint(2, 2)));
    GLSceneViewer1->show();
    GLSceneViewer1->raise();
    if (tabs->widget(index) == tab_allgames)
        main_.CurrentAllGamesId.clear();
    else
        main_.CurrentMyGamesId.clear();
    timer_autorotate->start();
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

void Tmain_form::FillAllGames(const TGameList& games) {
    std::vector<std::size_t> all(games.Size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    FillList(*listview_allgames, games, all);
}

void Tmain_form::FillMyGames(const TGameList& games, const std::vector<std::size_t>& positions) {
    FillList(*listview_my_games, games, positions);
}

void Tmain_form::FillList(GameListView& list, const TGameList& games, const std::vector<std::size_t>& positions) {
    auto* model = qobject_cast<QStandardItemModel*>(list.model());
    list.setSortingEnabled(false);
    model->removeRows(0, model->rowCount());
    for (const std::size_t position : positions) {
        const TGame& game = games[position];
        QList<QStandardItem*> row;
        for (const std::string* text :
             {&game.a, &game.c, &game.b, &game.d, &game.e, &game.f, &game.g, &game.h, &game.i})
            row << new QStandardItem(FromUtf8(*text));
        row.front()->setData(FromUtf8(game.l), Qt::UserRole);
        model->appendRow(row);
    }
    list.SetColumnText(0,
                       QStringLiteral("%1 - %2").arg(FromUtf8(main_.MessageText("STR_TITLES"))).arg(model->rowCount()));
    list.setSortingEnabled(true);
    list.sortByColumn(0, Qt::AscendingOrder);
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
    if (GLSceneViewer1->isVisible() && IsListPage(tabs->currentIndex()))
        tabsChange(tabs->currentIndex());
    RememberPlacement();
}

void Tmain_form::mouseDoubleClickEvent(QMouseEvent* event) {
    QMainWindow::mouseDoubleClickEvent(event);
    // The maintainers' way to see the unexpected-error path at work.
    if (main_.DevMode)
        throw std::invalid_argument("'Hello' is not a valid integer value");
}

} // namespace vantrel
