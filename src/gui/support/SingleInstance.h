#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace vantrel {

// Keeps the program to one running copy per user. The first copy listens on a local socket; a
// later start finds it there, asks it to come to the front and ends without a window.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString name, QObject* parent = nullptr);

    // True when another copy is running; it has then been asked to come to the front.
    bool AskRunningCopyToActivate();
    // Starts listening for later starts; false when the socket cannot be made.
    bool Listen();

    // The socket's name for this user.
    static QString NameForUser(const QString& base);

Q_SIGNALS:
    void activationRequested();

private:
    QString name_;
    QLocalServer server_;
};

} // namespace vantrel
