#pragma once

#include "core/database/PersonalNotes.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace vantrel {

// The My Notes page: the personal notes, saved on every change, with the read-me standing in
// until the user writes notes of their own.
class NotesPage : public QWidget {
    Q_OBJECT

public:
    NotesPage(MediaPaths paths, QWidget* parent);

    QPlainTextEdit* memo_mynotes = nullptr;

    // Shows the notes, or the read-me in their place.
    void LoadPersonalNotes();
    bool ReadmeShown() const { return notes_.ReadmeShown(); }
    void memo_mynotesChange();

private:
    PersonalNotes notes_;
    bool loading_ = false;
};

} // namespace vantrel
