/*
 * Builds the game editor window: title choice, eight editable value boxes, two box-art panels,
 * identifier boxes with a revision stepper, two memos and the flag check boxes grouped from the
 * field catalogue. It moves data between these controls and the core's EntryFields, GameRow and
 * TGame. Showing the window clears it. Choosing a title either loads the matching row of the
 * all-games list or enters add mode with the fields GameEntry proposes. The apply button builds a
 * record from the controls and applies it to the game list. It may then write update files and box
 * art, and finally hides the window and emits gameSaved.
 */
#include "gui/workbench/Tentry_form.h"

#include "core/app/DeveloperValueLists.h"
#include "core/database/GameFields.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/FileIo.h"
#include "core/support/Gzip.h"
#include "core/support/TextRules.h"
#include "core/workbench/DevTeamPage.h"
#include "core/workbench/GameTitleList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace vantrel {
namespace {

// The eight value boxes: control name, label, the field they edit and the choices the database
// loader collected for it.
struct ValueBox {
    const char* name;
    const char* label;
    // This is a pointer to the EntryFields member, so ShowFields and Fields read and write every
    // box in one loop over the table.
    std::string EntryFields::*field;
    // This is a pointer to the DeveloperValueLists member whose Values fill the box's drop-down in
    // AddValueChoices.
    ValueList DeveloperValueLists::*choices;
};

// The order here is the index into valueBoxes. It is also the order of the research result's value
// lines, and it is where cbx_publisher is taken from (index 3).
constexpr std::array<ValueBox, Tentry_form::kValueBoxes> kValueBoxTable = {{
    {"cbx_release", "Release:", &EntryFields::release, &DeveloperValueLists::ReleaseValues},
    {"cbx_country", "Country:", &EntryFields::country, &DeveloperValueLists::CountryValues},
    {"cbx_genre", "Genre:", &EntryFields::genre, &DeveloperValueLists::GenreValues},
    {"cbx_publisher", "Publisher:", &EntryFields::publisher, &DeveloperValueLists::PublisherValues},
    {"cbx_developer", "Developer:", &EntryFields::developer, &DeveloperValueLists::DeveloperValues},
    {"cbx_rating", "Rating:", &EntryFields::rating, &DeveloperValueLists::RatingValues},
    {"cbx_players", "Players:", &EntryFields::players, &DeveloperValueLists::PlayersValues},
    {"cbx_esrb", "ESRB:", &EntryFields::esrb, &DeveloperValueLists::EsrbValues},
}};

// A row's columns in value-box order: column n of the row goes to the box kColumnBox[n].
constexpr std::array<std::size_t, GameRow::kColumnTexts> kColumnBox = {1, 0, 2, 3, 4, 5, 6, 7};

// The five groups stand in three columns of about equal height, wide enough for every caption.
struct FlagGroupBox {
    FlagGroup group;
    const char* name;
    const char* caption;
    // This is an index into the bottom area's three columns; groups that share a column stack top
    // to bottom in table order.
    int column;
};

// BuildBottomArea assigns flags in one pass, and each group takes only the run of following flags
// of its own group, so this order has to follow the catalogue's group order.
constexpr std::array<FlagGroupBox, 5> kFlagGroups = {{
    {FlagGroup::Online, "grp_a", "Online", 0},
    {FlagGroup::Accessories, "grp_b", "Accessories", 1},
    {FlagGroup::Picture, "grp_c", "Picture", 2},
    {FlagGroup::Sound, "grp_d", "Sound", 2},
    {FlagGroup::Other, "grp_e", "Other", 1},
}};
constexpr int kFlagColumns = 3;

constexpr int kVisibleRows = 20;
constexpr int kMaxRevision = 32767;

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The memos hold CR LF line ends, as the record's rules expect of the controls.
std::string MemoText(const QPlainTextEdit& memo) {
    return memo.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void ShowMemoText(QPlainTextEdit& memo, const std::string& text) {
    // This is the reverse of MemoText: CR LF pairs become plain newlines for display, and a lone
    // CR is left as it is.
    memo.setPlainText(FromStd(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QLabel* Label(const char* text, QWidget* parent) {
    return new QLabel(QLatin1String(text), parent);
}

// The identifier boxes are never typed in; they change only through LoadFromRow, ShowFields and
// ShowRevision.
QLineEdit* ReadOnlyBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

Tentry_form::Tentry_form(Tmain& main, Dialogs& dialogs, AllGamesPage& allGames, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , main_(main)
    , dialogs_(dialogs)
    , allGames_(allGames)
    , thumbnails_(main.Paths) {
    setObjectName(QStringLiteral("entry_form"));
    setWindowTitle(QStringLiteral("Vantrel - Game Editor"));
    resize(631, 722);
    move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    splitter_areas = new QSplitter(Qt::Vertical, this);
    splitter_areas->setObjectName(QStringLiteral("splitter_areas"));
    splitter_areas->setChildrenCollapsible(false);
    splitter_areas->addWidget(BuildTopArea());
    splitter_areas->addWidget(BuildMiddleArea());
    splitter_areas->addWidget(BuildBottomArea());
    // Extra height goes to the middle area with the memos.
    splitter_areas->setStretchFactor(1, 1);
    layout->addWidget(splitter_areas);
    // The controls need a little more than 622 pixels in height with the desktop's fonts; the
    // areas never overlap.
    setMinimumSize(631, std::max(622, layout->minimumSize().height()));

    // Links dropped on the title box are handled in eventFilter.
    cbx_title->setAcceptDrops(true);
    cbx_title->installEventFilter(this);
    // activated fires only for a choice made by the user, not for setCurrentIndex, so loading a
    // row does not call cbx_titleChange through this connection.
    connect(cbx_title, &QComboBox::activated, this, &Tentry_form::cbx_titleChange);
    connect(Button1, &QPushButton::clicked, this, &Tentry_form::Button1Click);
    // Every stepper move, by key or mouse, shows the new number and its revision type text.
    connect(updown_revision, &QScrollBar::valueChanged, this, &Tentry_form::ShowRevision);
    connect(btn_edit, &QPushButton::clicked, this, &Tentry_form::btn_editClick);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &Tentry_form::FormKeyDown);
    // The title list is filled once here, from games.dat in the program folder.
    LoadTitleChoices();
}

QWidget* Tentry_form::BuildTopArea() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("panel_top"));
    auto* rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->addWidget(Label("Title:", area), 0, 0);
    cbx_title = new QComboBox(area);
    cbx_title->setObjectName(QStringLiteral("cbx_title"));
    cbx_title->setMaxVisibleItems(kVisibleRows);
    cbx_title->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grid->addWidget(cbx_title, 0, 1);
    Button1 = new QPushButton(QStringLiteral("..."), area);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedWidth(32);
    grid->addWidget(Button1, 0, 2);
    for (std::size_t i = 0; i < kValueBoxTable.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(Label(kValueBoxTable[i].label, area), row, 0);
        auto* box = new QComboBox(area);
        box->setObjectName(QLatin1String(kValueBoxTable[i].name));
        // Values that are typed stay as text only and never join the drop-down list.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(kVisibleRows);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        valueBoxes[i] = box;
        grid->addWidget(box, row, 1, 1, 2);
    }
    cbx_publisher = valueBoxes[3];
    grid->setColumnStretch(1, 1);
    columns->addLayout(grid, 1);
    columns->addWidget(BuildBoxArt(area));
    rows->addLayout(columns);
    rows->addWidget(BuildIdentifiers(area));
    return area;
}

QWidget* Tentry_form::BuildIdentifiers(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(Label("Unique Game Number (UGN)", box), 0, 0);
    edit_ugn = ReadOnlyBox("edit_ugn", box);
    grid->addWidget(edit_ugn, 0, 1, 1, 4);
    grid->addWidget(Label("Update Number (UPD)", box), 1, 0);
    edit_upd = ReadOnlyBox("edit_upd", box);
    grid->addWidget(edit_upd, 1, 1);
    grid->addWidget(Label("Revision:", box), 1, 2);
    edit_revision = ReadOnlyBox("edit_revision", box);
    edit_revision->setFixedWidth(64);
    grid->addWidget(edit_revision, 1, 3);
    updown_revision = new QScrollBar(Qt::Horizontal, box);
    updown_revision->setObjectName(QStringLiteral("updown_revision"));
    updown_revision->setRange(0, kMaxRevision);
    updown_revision->setPageStep(1);
    updown_revision->setFixedWidth(40);
    // The arrow keys step the revision, so the window needs no mouse.
    updown_revision->setFocusPolicy(Qt::StrongFocus);
    grid->addWidget(updown_revision, 1, 4);
    lbl_revisiontype = new QLabel(box);
    lbl_revisiontype->setObjectName(QStringLiteral("lbl_revisiontype"));
    grid->addWidget(lbl_revisiontype, 2, 1, 1, 4);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* Tentry_form::BuildBoxArt(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    panel_boxart = new QLabel(QStringLiteral("Box Art Thumbnails"), box);
    panel_boxart->setObjectName(QStringLiteral("panel_boxart"));
    panel_boxart->setAlignment(Qt::AlignCenter);
    QFont bold = panel_boxart->font();
    bold.setBold(true);
    panel_boxart->setFont(bold);
    layout->addWidget(panel_boxart, 0, 0, 1, 2);
    // Both panels read the game id from the UGN box at the time of each call, so their thumbnail
    // file follows whatever the editor shows then.
    const auto currentId = [this] { return edit_ugn->text().toStdString(); };
    boxart_front = new BoxArtPicturePanel(BoxArtSide::Front, thumbnails_, dialogs_, currentId, box);
    boxart_back = new BoxArtPicturePanel(BoxArtSide::Back, thumbnails_, dialogs_, currentId, box);
    layout->addWidget(boxart_front, 1, 0, Qt::AlignTop);
    layout->addWidget(boxart_back, 1, 1, Qt::AlignTop);
    layout->setRowStretch(2, 1);
    return box;
}

QWidget* Tentry_form::BuildMiddleArea() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("panel_middle"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Label("Description:", area), 0, 0);
    grid->addWidget(Label("Instructions:", area), 0, 1);
    memo_description = new QPlainTextEdit(area);
    memo_description->setObjectName(QStringLiteral("memo_description"));
    memo_instructions = new QPlainTextEdit(area);
    memo_instructions->setObjectName(QStringLiteral("memo_instructions"));
    for (QPlainTextEdit* memo : {memo_description, memo_instructions}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves focus on instead of being typed into the text.
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(60);
    }
    grid->addWidget(memo_description, 1, 0);
    grid->addWidget(memo_instructions, 1, 1);
    return area;
}

// The check boxes come from the field catalogue, in writing order, each in the box of its group.
QWidget* Tentry_form::BuildBottomArea() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("panel_bottom"));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    std::array<QVBoxLayout*, kFlagColumns> column{};
    for (QVBoxLayout*& stack : column) {
        stack = new QVBoxLayout;
        columns->addLayout(stack, 1);
    }
    std::size_t flag = 0;
    for (const FlagGroupBox& group : kFlagGroups) {
        auto* frame = new QGroupBox(QLatin1String(group.caption), area);
        frame->setObjectName(QLatin1String(group.name));
        auto* checks = new QVBoxLayout(frame);
        checks->setSpacing(2);
        checks->setContentsMargins(6, 2, 6, 4);
        // The loop stops at the first flag of another group; flag keeps its place, so the next
        // group goes on from there.
        for (; flag < kFlagFieldCount && FlagFieldsInWritingOrder()[flag]->group == group.group; ++flag) {
            const GameField& field = *FlagFieldsInWritingOrder()[flag];
            auto* check = new QCheckBox(FromStd(std::string(field.caption)), frame);
            check->setObjectName(QStringLiteral("chk_") + FromStd(std::string(field.code)));
            // The index is writing order, the same index that ShowFields, Fields and
            // ApplyResearchResults use for flags.
            flagBoxes[flag] = check;
            checks->addWidget(check);
        }
        column[static_cast<std::size_t>(group.column)]->addWidget(frame);
    }
    for (QVBoxLayout* stack : column)
        stack->addStretch();
    layout->addLayout(columns);
    btn_edit = new QPushButton(FromStd(std::string(GameEntry::kApplyChanges)), area);
    btn_edit->setObjectName(QStringLiteral("btn_edit"));
    layout->addWidget(btn_edit);
    return area;
}

void Tentry_form::ShowForAdding() {
    show();
    raise();
    activateWindow();
}

void Tentry_form::ShowForEditing(const GameRow& row) {
    // openingForEdit_ is set only around show(), which sends the show event at once, so FormShow
    // clears the window without running cbx_titleChange before LoadFromRow fills it.
    if (isHidden()) {
        openingForEdit_ = true;
        show();
        openingForEdit_ = false;
    }
    LoadFromRow(row);
    raise();
    activateWindow();
}

void Tentry_form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window,
    // and leave the form as it is.
    if (!event->spontaneous())
        FormShow();
}

void Tentry_form::FormShow() {
    EmptyPictures();
    ClearFields(false);
    btn_edit->setText(FromStd(std::string(GameEntry::kApplyChanges)));
    // When opened for adding, cbx_titleChange decides the mode with the title just cleared.
    if (!openingForEdit_)
        cbx_titleChange();
}

void Tentry_form::EmptyPictures() {
    boxart_front->EmptyPicture();
    boxart_back->EmptyPicture();
}

// keepTitle is true in add mode, where the title must stay to propose the new game's fields.
void Tentry_form::ClearFields(bool keepTitle) {
    if (!keepTitle)
        cbx_title->setCurrentIndex(-1);
    for (QComboBox* box : valueBoxes)
        box->setEditText({});
    edit_ugn->clear();
    edit_revision->clear();
    memo_description->clear();
    memo_instructions->clear();
    {
        // The signal is blocked so that resetting the stepper does not run ShowRevision; the
        // revision box stays empty and the type text is set below for 0.
        const QSignalBlocker quiet(updown_revision);
        updown_revision->setValue(0);
    }
    lbl_revisiontype->setText(FromStd(std::string(GameEntry::RevisionTypeText(0))));
    for (QCheckBox* check : flagBoxes)
        check->setChecked(false);
}

void Tentry_form::LoadTitleChoices() {
    GameTitleList titles(main_.Paths.InProgramFolder("games.dat"));
    // A failed load is reported but does not stop the fill; the list then takes whatever Titles()
    // holds.
    if (auto loaded = titles.Load(); !loaded)
        dialogs_.Inform(FromStd(loaded.error().message));
    const QString current = cbx_title->currentText();
    const QSignalBlocker quiet(cbx_title);
    cbx_title->clear();
    for (const std::string& title : titles.Titles())
        cbx_title->addItem(FromStd(title));
    // The previous text is chosen again if the new list still has it; otherwise the index is -1
    // and no title shows.
    cbx_title->setCurrentIndex(cbx_title->findText(current, Qt::MatchExactly));
}

// Appends each value list to its box's drop-down and then puts back what was typed, because adding
// an item to an empty box makes it current and changes the edit text. Nothing happens while the
// value lists are not there.
void Tentry_form::AddValueChoices() {
    if (!main_.ValueLists)
        return;
    for (std::size_t i = 0; i < kValueBoxTable.size(); ++i) {
        QComboBox* box = valueBoxes[i];
        const QString typed = box->currentText();
        for (const std::string& value : ((*main_.ValueLists).*(kValueBoxTable[i].choices)).Values())
            box->addItem(FromStd(value));
        box->setEditText(typed);
    }
}

void Tentry_form::LoadFromRow(const GameRow& row) {
    {
        const QSignalBlocker quiet(cbx_title);
        // MatchFixedString compares without case, unlike the exact match in LoadTitleChoices.
        cbx_title->setCurrentIndex(cbx_title->findText(FromStd(row.title), Qt::MatchFixedString));
    }
    // The row's columns go to boxes through kColumnBox; for example, column 0 fills box 1
    // (Country) and column 1 fills box 0 (Release).
    for (std::size_t column = 0; column < row.columns.size(); ++column)
        valueBoxes[kColumnBox[column]]->setEditText(FromStd(row.columns[column]));
    // The memos, identifiers and revision come from the game record with the same title, when the
    // game list has one; otherwise they keep their contents.
    if (const auto game = main_.Games.FindByTitle(row.title)) {
        const TGame& record = main_.Games[*game];
        ShowMemoText(*memo_description, record.j);
        ShowMemoText(*memo_instructions, record.k);
        edit_ugn->setText(FromStd(record.l));
        edit_upd->setText(FromStd(record.m));
        ShowRevision(GameEntry::RevisionOf(record.n));
    }
    // The flags come from the row's key; a key that yields no flags returns here, before the
    // thumbnails load and before cbx_titleChange runs.
    const auto flags = GameEntry::FlagsOfRowKey(row.rowKey);
    if (!flags)
        return;
    for (std::size_t i = 0; i < flags->size(); ++i)
        flagBoxes[i]->setChecked((*flags)[i]);
    boxart_front->LoadThumbnail();
    boxart_back->LoadThumbnail();
    // The flag makes the cbx_titleChange below set only the button text, instead of loading this
    // row again and calling back into this method.
    fillingFromRow_ = true;
    cbx_titleChange();
}

void Tentry_form::ShowRevision(int revision) {
    {
        // The signal is blocked because this method is itself the stepper's valueChanged slot; the
        // text boxes are set directly below.
        const QSignalBlocker quiet(updown_revision);
        updown_revision->setValue(revision);
    }
    edit_revision->setText(QString::number(revision));
    lbl_revisiontype->setText(FromStd(std::string(GameEntry::RevisionTypeText(revision))));
}

void Tentry_form::cbx_titleChange() {
    // Outside developer mode, choosing a title changes nothing.
    if (!main_.DevMode)
        return;
    const int row = allGames_.FindRow(cbx_title->currentText().toStdString());
    // A title the all-games list does not have is treated as a new game.
    if (row < 0) {
        EnterAddMode();
    } else {
        if (!fillingFromRow_)
            LoadFromRow(allGames_.list->Rows().Row(row));
        btn_edit->setText(FromStd(std::string(GameEntry::kApplyChanges)));
    }
    // The flag is cleared on every path, so only the one call from LoadFromRow skips the reload.
    fillingFromRow_ = false;
}

// Keeps the title, clears everything else and the pictures, and fills in the fields GameEntry
// proposes for that title.
void Tentry_form::EnterAddMode() {
    ClearFields(true);
    btn_edit->setText(FromStd(std::string(GameEntry::kAddGame)));
    EmptyPictures();
    boxart_front->btn_boxart_clear->setEnabled(false);
    boxart_back->btn_boxart_clear->setEnabled(false);
    ShowFields(GameEntry::AddModeFields(cbx_title->currentText().toStdString(), main_));
}

// The title box keeps its choice: its text is a choice of the list, never typed.
void Tentry_form::ShowFields(const EntryFields& fields) {
    for (std::size_t i = 0; i < kValueBoxTable.size(); ++i)
        valueBoxes[i]->setEditText(FromStd(fields.*(kValueBoxTable[i].field)));
    ShowMemoText(*memo_description, fields.description);
    ShowMemoText(*memo_instructions, fields.instructions);
    edit_ugn->setText(FromStd(fields.ugn));
    edit_upd->setText(FromStd(fields.upd));
    ShowRevision(fields.revision);
    for (std::size_t i = 0; i < fields.flags.size(); ++i)
        flagBoxes[i]->setChecked(fields.flags[i]);
}

// Reads every control back into EntryFields; the revision comes from the stepper, not from the
// revision text box.
EntryFields Tentry_form::Fields() const {
    EntryFields fields;
    fields.title = cbx_title->currentText().toStdString();
    for (std::size_t i = 0; i < kValueBoxTable.size(); ++i)
        fields.*(kValueBoxTable[i].field) = valueBoxes[i]->currentText().toStdString();
    fields.description = MemoText(*memo_description);
    fields.instructions = MemoText(*memo_instructions);
    fields.ugn = edit_ugn->text().toStdString();
    fields.upd = edit_upd->text().toStdString();
    fields.revision = updown_revision->value();
    for (std::size_t i = 0; i < flagBoxes.size(); ++i)
        fields.flags[i] = flagBoxes[i]->isChecked();
    return fields;
}

void Tentry_form::btn_editClick() {
    // Nothing is saved before a database is loaded.
    if (!main_.DatabaseLoaded)
        return;
    const TGame record = GameEntry::BuildRecord(Fields());
    // The button's caption, set to kAddGame or kApplyChanges by the mode, picks the path GameEntry
    // applies.
    const auto path = GameEntry::PathFor(btn_edit->text().toStdString());
    auto outcome = GameEntry::ApplyToGames(main_.Games, record, path, false);
    // On NeedsConfirmation the user is asked with GameEntry's same-revision texts; Yes repeats the
    // apply with the last argument true, and No ends the save here.
    if (outcome.change == GameEntry::ListChange::NeedsConfirmation) {
        if (!dialogs_.AskYesNo(FromStd(std::string(GameEntry::kSameRevisionCaption)),
                               FromStd(std::string(GameEntry::kSameRevisionQuestion))))
            return;
        outcome = GameEntry::ApplyToGames(main_.Games, record, path, true);
    }
    bool rowRefreshed = false;
    if (outcome.change == GameEntry::ListChange::Added) {
        allGames_.AddGameRow(record);
    } else if (outcome.change == GameEntry::ListChange::Replaced) {
        // A replaced game refreshes its list row and offers the distribution files only when the
        // all-games list has a row for record.a.
        if (const int row = allGames_.FindRow(record.a); row >= 0) {
            allGames_.list->Rows().Replace(row, record);
            rowRefreshed = true;
            SaveForDistribution(record);
        }
    }
    // When SaveRecentUpdateFile returns false, the save stops here: no box art is stored, the
    // window stays open with its fields, and gameSaved is not sent.
    if (!SaveRecentUpdateFile(record))
        return;
    SaveBoxArt();

    main_.DatabaseModified = true;
    ClearFields(false);
    hide();
    // The details need refreshing when either picture changed or a list row was replaced; the
    // flags are read before they are reset below.
    const bool refreshDetails = boxart_front->State().changed || boxart_back->State().changed || rowRefreshed;
    Q_EMIT gameSaved(FromStd(record.a), refreshDetails);
    boxart_front->State().changed = false;
    boxart_back->State().changed = false;
}

// Either dialog may be cancelled; the save goes on.
void Tentry_form::SaveForDistribution(const TGame& record) {
    const std::filesystem::path recent = main_.Paths.SubFolder(MediaPaths::kUpdXboxRecent);
    std::error_code error;
    // The folder is created if it is missing; a failure here is ignored and both dialogs are still
    // shown.
    std::filesystem::create_directories(recent, error);
    const QString folder = FromStd(recent.string()) + QLatin1Char('/');

    QString file = dialogs_.AskSaveFileName(QStringLiteral("Game Modified: Save Update File As..."),
                                            folder + FromStd(record.l) + QStringLiteral(".upd"),
                                            QStringLiteral("Game Update Files (*.upd *.UPD)"));
    if (!file.isEmpty()) {
        // A name given without an extension gets .upd; any other extension is kept as given.
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".upd");
        WriteOrTell(file.toStdString(), UpdateFileBuilder::UpdateFileBytes(record));
    }
    file = dialogs_.AskSaveFileName(QStringLiteral("Save Master Vantrel Update File As..."),
                                    folder + QStringLiteral("updates.vtl"),
                                    QStringLiteral("Master Vantrel Update Files (*.vtl *.VTL)"));
    if (!file.isEmpty()) {
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".vtl");
        // The master file is the whole game list's index, serialized and then gzip-compressed.
        WriteOrTell(file.toStdString(), gzip::Compress(UpdateFileBuilder::BuildIndex(main_.Games).Serialize()));
    }
}

bool Tentry_form::SaveRecentUpdateFile(const TGame& record) {
    // Answering No skips the files but still returns true, so the save goes on.
    if (!dialogs_.AskYesNo(QStringLiteral("Vantrel - Save Game UPD?"),
                           QStringLiteral("Would you like write the game UPD files to your recent updates folder?")))
        return true;
    std::error_code error;
    std::filesystem::create_directories(main_.Paths.SubFolder(MediaPaths::kUpdXbox), error);
    if (error)
        return false;
    const auto target = main_.Paths.UpdateFile(record.l);
    // UpdateFile yields no path for a UGN it rejects, and that ends the save with a message.
    if (!target) {
        dialogs_.Inform(QStringLiteral("Error: Not a valid UGN: ") + FromStd(record.l));
        return false;
    }
    // Any old file is removed first; if the removal fails, the save stops with a message.
    if (std::filesystem::exists(*target, error) && !std::filesystem::remove(*target, error)) {
        dialogs_.Inform(QStringLiteral("Error: Unable to delete old XML file: ") +
                        FromStd(target->filename().string()));
        return false;
    }
    // A failed write is reported, but the save still counts as done.
    WriteOrTell(*target, UpdateFileBuilder::UpdateFileBytes(record));
    return true;
}

void Tentry_form::WriteOrTell(const std::filesystem::path& file, const std::string& bytes) {
    // The write's error message is shown to the user; the caller learns nothing of the failure.
    if (auto written = WriteFileAtomically(file, bytes); !written)
        dialogs_.Inform(QStringLiteral("Error: Unable to write ") + FromStd(file.string()) + QStringLiteral(": ") +
                        FromStd(written.error().message));
}

void Tentry_form::SaveBoxArt() {
    const std::string id = edit_ugn->text().toStdString();
    // Nothing is asked when BoxArtThumbnails finds no change for this id in either panel's state.
    if (!thumbnails_.HasChanges(id, boxart_front->State(), boxart_back->State()))
        return;
    if (!dialogs_.AskYesNo(FromStd(std::string(BoxArtThumbnails::kSaveCaption)),
                           FromStd(std::string(BoxArtThumbnails::kSaveQuestion))))
        return;
    // Each message SaveThumbnails returns is shown in its own notice.
    for (const std::string& message : thumbnails_.SaveThumbnails(id, boxart_front->State(), boxart_back->State()))
        dialogs_.Inform(FromStd(message));
}

void Tentry_form::Button1Click() {
    Q_EMIT gameListEditorRequested(cbx_title->currentText());
}

void Tentry_form::FormKeyDown() {
    // F1 does nothing while the title is blank or whitespace.
    if (Trim(cbx_title->currentText().toStdString()).empty())
        return;
    // No signal is sent when DevTeamPage yields no address for the settings and the environment's
    // team code.
    if (const auto address = DevTeamPage::Address(main_.Settings, DevTeamPage::TeamCodeFromEnvironment()))
        Q_EMIT devTeamPageRequested(QUrl(FromStd(*address)));
}

// Only links are taken: the research tool reads a web page.
bool Tentry_form::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cbx_title)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* data = drag->mimeData();
        // Drag enter and move are accepted only when the first URL is not a local file, so files
        // dragged from a file manager are refused.
        if (data != nullptr && data->hasUrls() && !data->urls().constFirst().isLocalFile()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData() != nullptr && drop->mimeData()->hasUrls()) {
            drop->acceptProposedAction();
            // Only the first of several links is researched.
            DropLink(drop->mimeData()->urls().constFirst());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tentry_form::DropLink(const QUrl& address) {
    Q_EMIT researchRequested(address);
}

void Tentry_form::ApplyResearchResults(const QStringList& lines) {
    // To the front first: showing a hidden editor starts it afresh.
    show();
    raise();
    activateWindow();
    // The first kValueBoxes lines fill the value boxes in table order, and a blank line leaves its
    // box as it was.
    for (int i = 0; i < kValueBoxes && i < lines.size(); ++i) {
        const QString value = lines[i].trimmed();
        if (!value.isEmpty())
            valueBoxes[i]->setEditText(value);
    }
    for (int flag = 0; flag < static_cast<int>(flagBoxes.size()) && kValueBoxes + flag < lines.size(); ++flag) {
        const QString& line = lines[kValueBoxes + flag];
        flagBoxes[flag]->setChecked(line.contains(QStringLiteral("=1")) || line.trimmed() == QStringLiteral("1"));
    }
}

} // namespace vantrel
