/*
 * Keeps a list of game titles loaded from games.dat in the program folder and lets the user add,
 * rename and remove them. For the selected title, it shows a note based on the titles in the All
 * Games list. Typing in the text box either selects the matching held title or enables Add and
 * jumps the list to the typed first letter. After each change the list is refilled, write failures
 * are reported and titlesChanged is emitted. knownTitles_ holds lowercased All Games titles and is
 * rebuilt on each non-spontaneous show.
 */
#include "gui/workbench/Tgames_form.h"

#include "core/support/TextRules.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vantrel {
namespace {

QString FromStd(std::string_view text) {
    // The explicit length lets a string_view that is not null-terminated convert correctly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Lower(std::string_view text) {
    // Lowercasing through QString also folds non-ASCII letters; this gives the keys stored in
    // knownTitles_.
    return QString::fromStdString(std::string(text)).toLower().toStdString();
}

} // namespace

Tgames_form::Tgames_form(const MediaPaths& paths, Dialogs& dialogs, const AllGamesPage& allGames, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dialogs_(dialogs)
    , allGames_(allGames)
    , titles_(paths.InProgramFolder("games.dat")) {
    BuildWindow();
    // A failed load is only reported; the form is still built and the list filled from whatever
    // Titles() then holds.
    if (auto loaded = titles_.Load(); !loaded)
        dialogs_.Inform(FromStd(loaded.error().message));
    FillList(std::nullopt);
    RefreshCaption();
}

void Tgames_form::BuildWindow() {
    setObjectName(QStringLiteral("games_form"));
    resize(368, 408);
    // rect() already reflects the resize above, so the window's centre lands on the centre of the
    // primary screen's usable area.
    move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    edit_title = new QLineEdit(this);
    edit_title->setObjectName(QStringLiteral("edit_title"));
    edit_title->installEventFilter(this);
    btn_add = new QPushButton(QStringLiteral("Add Game"), this);
    btn_add->setObjectName(QStringLiteral("btn_add"));
    // Add and the two bottom buttons start disabled; typed text or a selection enables them later.
    btn_add->setEnabled(false);
    top->addWidget(edit_title, 1);
    top->addWidget(btn_add);
    layout->addLayout(top);
    list_games = new QListWidget(this);
    list_games->setObjectName(QStringLiteral("list_games"));
    layout->addWidget(list_games, 1);
    lbl_listed = new QLabel(this);
    lbl_listed->setObjectName(QStringLiteral("lbl_listed"));
    lbl_listed->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_listed);
    auto* bottom = new QHBoxLayout;
    btn_edit = new QPushButton(QStringLiteral("Edit Selected Title"), this);
    btn_edit->setObjectName(QStringLiteral("btn_edit"));
    btn_remove = new QPushButton(QStringLiteral("Remove Selected Title"), this);
    btn_remove->setObjectName(QStringLiteral("btn_remove"));
    for (QPushButton* button : {btn_edit, btn_remove}) {
        button->setEnabled(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    connect(edit_title, &QLineEdit::textEdited, this, &Tgames_form::edit_titleChange);
    // Return adds only when Add is enabled, that is, when the trimmed text is not empty and Find
    // did not match it.
    connect(edit_title, &QLineEdit::returnPressed, this, [this] {
        if (btn_add->isEnabled())
            btn_addClick();
    });
    connect(list_games, &QListWidget::itemSelectionChanged, this, &Tgames_form::list_gamesClick);
    connect(list_games, &QListWidget::itemDoubleClicked, this, &Tgames_form::btn_editClick);
    connect(btn_add, &QPushButton::clicked, this, &Tgames_form::btn_addClick);
    connect(btn_edit, &QPushButton::clicked, this, &Tgames_form::btn_editClick);
    connect(btn_remove, &QPushButton::clicked, this, &Tgames_form::btn_removeClick);
}

void Tgames_form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows caused by the program, not ones from the window system such as a restore, rebuild
    // the known titles.
    if (!event->spontaneous())
        FormShow();
}

void Tgames_form::FormShow() {
    knownTitles_.clear();
    for (const GameRow& row : allGames_.list->Rows().Rows())
        knownTitles_.insert(Lower(row.title));
    list_gamesClick();
}

// A double click in the text box runs the title change again, as a quick way to find the title.
bool Tgames_form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_title && event->type() == QEvent::MouseButtonDblClick)
        edit_titleChange();
    return QWidget::eventFilter(watched, event);
}

void Tgames_form::FillList(std::optional<std::size_t> selected) {
    // The blocker keeps the clear and refill from firing list_gamesClick partway through; callers
    // call it themselves afterwards.
    const QSignalBlocker quiet(list_games);
    list_games->clear();
    for (const std::string& title : titles_.Titles())
        list_games->addItem(FromStd(title));
    // With nullopt no row is made current, so the buttons end up disabled.
    if (selected)
        list_games->setCurrentRow(static_cast<int>(*selected));
}

void Tgames_form::RefreshCaption() {
    setWindowTitle(FromStd(titles_.Caption()));
}

void Tgames_form::SelectTitle(const QString& title) {
    if (const auto index = titles_.FindForSelection(title.toStdString())) {
        list_games->setCurrentRow(static_cast<int>(*index));
        list_gamesClick();
    }
}

void Tgames_form::list_gamesClick() {
    const QListWidgetItem* selected = list_games->currentItem();
    // A current item can remain after its selection is cleared, so isSelected is checked as well.
    const bool chosen = selected != nullptr && selected->isSelected();
    if (chosen)
        lbl_listed->setText(FromStd(GameTitleList::NoteFor(selected->text().toStdString(), knownTitles_)));
    else
        lbl_listed->clear();
    btn_edit->setEnabled(chosen);
    btn_remove->setEnabled(chosen);
}

void Tgames_form::edit_titleChange() {
    const QString typed = edit_title->text();
    if (Trim(typed.toStdString()).empty()) {
        btn_add->setEnabled(false);
        return;
    }
    const auto held = titles_.Find(typed.toStdString());
    if (!held) {
        btn_add->setEnabled(true);
        // front() cannot fail here because the trimmed text is not empty.
        JumpToFirstCharacter(typed.front());
        return;
    }
    btn_add->setEnabled(false);
    list_games->setCurrentRow(static_cast<int>(*held));
    list_gamesClick();
}

// The list's own type-ahead takes the character, so typing on with the same first letter leaves
// the list where it is.
void Tgames_form::JumpToFirstCharacter(QChar first) {
    if (first == lastFirstCharacter_)
        return;
    const int before = list_games->currentRow();
    // Clearing first resets the list's type-ahead buffer, so the letter starts a new search
    // instead of extending an earlier one.
    list_games->keyboardSearch({});
    list_games->keyboardSearch(QString(first));
    if (list_games->currentRow() != before && list_games->currentItem() != nullptr)
        list_games->scrollToItem(list_games->currentItem(), QAbstractItemView::PositionAtTop);
    lastFirstCharacter_ = first;
}

void Tgames_form::btn_addClick() {
    const auto outcome = titles_.Add(edit_title->text().toStdString());
    // The list is refilled with the title's row from the outcome made current.
    FillList(outcome.index);
    RefreshCaption();
    Report(outcome);
    list_gamesClick();
    Q_EMIT titlesChanged();
}

void Tgames_form::btn_editClick() {
    const QListWidgetItem* selected = list_games->currentItem();
    if (selected == nullptr || !selected->isSelected()) {
        list_gamesClick();
        return;
    }
    const QString old = selected->text();
    // A cancelled dialog gives back the old text, so Rename then receives the same old and new
    // title.
    const QString answer = dialogs_
                               .AskText(QStringLiteral("Edit Selected Title"),
                                        QStringLiteral("Please use the box below to make your changes."), old)
                               .value_or(old);
    const auto outcome = titles_.Rename(old.toStdString(), answer.toStdString());
    // Any message other than None or WriteFailed stops here without a refill; WriteFailed goes on,
    // and Report shows it after the list is rebuilt.
    if (outcome.message != GameTitleList::Message::None && outcome.message != GameTitleList::Message::WriteFailed) {
        dialogs_.Inform(FromStd(GameTitleList::Text(outcome)));
        return;
    }
    FillList(outcome.index);
    Report(outcome);
    list_gamesClick();
    Q_EMIT titlesChanged();
}

void Tgames_form::btn_removeClick() {
    const QListWidgetItem* selected = list_games->currentItem();
    if (selected == nullptr || !selected->isSelected()) {
        list_gamesClick();
        return;
    }
    // Titles are removed by row, which matches the list's order because FillList adds them in
    // Titles() order.
    const auto outcome = titles_.Remove(static_cast<std::size_t>(list_games->currentRow()));
    FillList(std::nullopt);
    RefreshCaption();
    Report(outcome);
    list_gamesClick();
    // The typed text is checked again because the removed title may be the one in the box, which
    // lets Add become enabled.
    edit_titleChange();
    Q_EMIT titlesChanged();
}

void Tgames_form::Report(const GameTitleList::Outcome& outcome) {
    // Only write failures are shown; other outcomes pass silently.
    if (outcome.message == GameTitleList::Message::WriteFailed)
        dialogs_.Inform(FromStd(GameTitleList::Text(outcome)));
}

} // namespace vantrel
