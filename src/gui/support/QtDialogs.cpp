#include "gui/support/QtDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace vantrel {

bool QtDialogs::AskYesNo(const QString& caption, const QString& text) {
    return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDialogs::Inform(const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Vantrel"), text);
}

void QtDialogs::OpenWebAddress(const QUrl& address) {
    if (IsWebAddress(address))
        QDesktopServices::openUrl(address);
}

bool QtDialogs::IsWebAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace vantrel
