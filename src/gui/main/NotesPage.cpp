/*
 * Shows the personal notes in a fixed-width, white-on-black text box and passes each edit to
 * PersonalNotes, which decides whether and how it is saved. LoadPersonalNotes fills the box, and
 * the loading_ flag keeps that fill from counting as a user change.
 */
#include "gui/main/NotesPage.h"

#include <QFontDatabase>
#include <QVBoxLayout>
#include <stdexcept>

namespace vantrel {

NotesPage::NotesPage(MediaPaths paths, QWidget* parent)
    : QWidget(parent)
    , notes_(std::move(paths)) {
    setObjectName(QStringLiteral("tab_mynotes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    memo_mynotes = new QPlainTextEdit(this);
    memo_mynotes->setAccessibleName(QStringLiteral("My Notes"));
    memo_mynotes->setObjectName(QStringLiteral("memo_mynotes"));
    memo_mynotes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo_mynotes->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: white; }"));
    memo_mynotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo_mynotes);
    connect(memo_mynotes, &QPlainTextEdit::textChanged, this, &NotesPage::memo_mynotesChange);
}

void NotesPage::LoadPersonalNotes() {
    const std::optional<std::string> text = notes_.Load();
    // With no text to load, the box keeps whatever it holds.
    if (!text)
        return;
    // setPlainText raises textChanged; the flag makes memo_mynotesChange ignore it.
    loading_ = true;
    memo_mynotes->setPlainText(QString::fromStdString(*text));
    loading_ = false;
    // The box may show the text a little differently from the file; changes compare with the box.
    notes_.Shown(memo_mynotes->toPlainText().toStdString());
}

void NotesPage::memo_mynotesChange() {
    if (loading_)
        return;
    const auto change = notes_.Changed(memo_mynotes->toPlainText().toStdString());
    // A failed save throws instead of carrying on with unsaved notes.
    if (!change)
        throw std::runtime_error("Unable to write to " + change.error().message);
    if (*change == PersonalNotes::Change::StartEmpty)
        memo_mynotes->clear();
}

} // namespace vantrel
