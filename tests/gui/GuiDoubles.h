#pragma once

#include "gui/support/Dialogs.h"
#include "support/MemoryPasswordStore.h"

#include <QStringList>
#include <deque>

namespace vantrel::test {

// Answers questions from a script and records every message and opened address.
class ScriptedDialogs : public Dialogs {
public:
    bool AskYesNo(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Inform(const QString& text) override { notices << text; }
    // As the desktop receives it, every percent-encoding kept.
    void OpenWebAddress(const QUrl& address) override { opened << address.toString(QUrl::FullyEncoded); }

    std::deque<bool> answers;
    QStringList questions;
    QStringList notices;
    QStringList opened;
};

} // namespace vantrel::test
