#pragma once

#include "gui/support/Dialogs.h"
#include "gui/support/PasswordStore.h"

#include <QStringList>
#include <deque>
#include <map>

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
    void OpenWebAddress(const QUrl& address) override { opened << address.toString(); }

    std::deque<bool> answers;
    QStringList questions;
    QStringList notices;
    QStringList opened;
};

// A keyring in memory; it can also play a desktop without one.
class MemoryPasswordStore : public PasswordStore {
public:
    std::optional<std::string> Read(const std::string& member) override {
        const auto found = passwords.find(member);
        return found == passwords.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Write(const std::string& member, const std::string& password) override {
        passwords[member] = password;
        return true;
    }
    void Erase(const std::string& member) override { passwords.erase(member); }

    std::map<std::string, std::string> passwords;
};

} // namespace vantrel::test
