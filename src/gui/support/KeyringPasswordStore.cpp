/*
 * Keeps each member's password in the desktop keyring under one service name, with the key
 * "member:" followed by the member name. Each keyring job is run to its end in a local event loop.
 * A write that fails keeps the password in a per-run map; Read checks this map before the keyring,
 * and a later successful Write or Erase removes the entry.
 */
#include "gui/support/KeyringPasswordStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace vantrel {
namespace {

const QString kService = QStringLiteral("Vantrel");

QString KeyOf(const std::string& member) {
    return QStringLiteral("member:") + QString::fromStdString(member);
}

// Runs a keyring job to its end; true when it succeeded.
bool Finish(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

std::optional<std::string> KeyringPasswordStore::Read(const std::string& member) {
    if (const auto kept = sessionOnly_.find(member); kept != sessionOnly_.end())
        return kept->second;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(KeyOf(member));
    if (!Finish(job))
        return std::nullopt;
    return job.textData().toStdString();
}

bool KeyringPasswordStore::Write(const std::string& member, const std::string& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(KeyOf(member));
    job.setTextData(QString::fromStdString(password));
    if (Finish(job)) {
        sessionOnly_.erase(member);
        return true;
    }
    sessionOnly_[member] = password;
    return false;
}

void KeyringPasswordStore::Erase(const std::string& member) {
    sessionOnly_.erase(member);
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(KeyOf(member));
    Finish(job);
}

} // namespace vantrel
