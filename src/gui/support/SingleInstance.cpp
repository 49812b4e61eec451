/*
 * The first copy listens on a local socket named per user. A later copy connects to it and writes
 * one activate line. The listener emits activationRequested when a connection's data begins with
 * that word, then closes the connection. Each accepted socket deletes itself once it has
 * disconnected.
 */
#include "gui/support/SingleInstance.h"

#include <QLocalSocket>
#include <unistd.h>

namespace vantrel {
namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , name_(std::move(name)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The word is compared without its newline, so the line end need not arrive.
                if (socket->readAll().startsWith(kActivate.trimmed()))
                    Q_EMIT activationRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString SingleInstance::NameForUser(const QString& base) {
    // The user id keeps users on one machine apart; for example, base "vantrel" and uid 1000 give
    // "vantrel-1000".
    return base + QStringLiteral("-") + QString::number(::getuid());
}

bool SingleInstance::AskRunningCopyToActivate() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

bool SingleInstance::Listen() {
    // A socket left behind by a copy that crashed answers nobody; it is taken over.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(name_);
}

} // namespace vantrel
