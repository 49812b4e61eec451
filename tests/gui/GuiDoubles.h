/*
 * Stands in for Dialogs in GUI tests. Each question or file request is appended to a list as
 * "caption: text" or as a title, then answered from the front of a deque that the test fills
 * beforehand. An empty deque gives a cancel-style answer: false, an empty path or nullopt. Tests
 * read notices, questions and opened afterwards to check what the user would have seen.
 */
#pragma once

#include "gui/support/Dialogs.h"
#include "support/MemoryPasswordStore.h"

#include <QStringList>
#include <deque>
#include <optional>

namespace vantrel::test {

// Answers questions from a script and records every message and opened address.
class ScriptedDialogs : public Dialogs {
public:
    // Each call uses up one scripted answer; once the answers run out, every later question gets
    // false.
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

    QString AskSaveFileName(const QString& title, const QString& proposedPath, const QString&) override {
        saveRequests << title + QStringLiteral(": ") + proposedPath;
        return Next(savePaths);
    }
    QString AskOpenPicture(const QString& title, const QString&) override {
        pictureRequests << title;
        return Next(picturePaths);
    }
    // A nullopt entry scripts a cancel. The entry is still used up, so later answers stay in step.
    // Prompts go into questions along with yes/no captions, in call order.
    std::optional<QString> AskText(const QString& caption, const QString& prompt, const QString&) override {
        questions << caption + QStringLiteral(": ") + prompt;
        if (textAnswers.empty())
            return std::nullopt;
        const bool given = textAnswers.front().has_value();
        const QString answer = given ? *textAnswers.front() : QString();
        textAnswers.pop_front();
        if (!given)
            return std::nullopt;
        return answer;
    }

    std::deque<bool> answers;
    // Empty paths cancel the dialog; so does running out of them.
    std::deque<QString> savePaths;
    std::deque<QString> picturePaths;
    std::deque<std::optional<QString>> textAnswers;
    QStringList saveRequests;
    QStringList pictureRequests;
    QStringList questions;
    QStringList notices;
    QStringList opened;

private:
    // Returns the oldest scripted path and removes it; once none remain, it returns an empty
    // QString, which callers treat as a cancel.
    static QString Next(std::deque<QString>& paths) {
        if (paths.empty())
            return {};
        QString path = paths.front();
        paths.pop_front();
        return path;
    }
};

} // namespace vantrel::test
