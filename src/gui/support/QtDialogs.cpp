/*
 * Puts the dialog interface on Qt's standard message boxes, file dialogs and input dialog, each
 * parented to the application's active window. It hands a web address to the desktop only when
 * IsWebAddress accepts it.
 */
#include "gui/support/QtDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vantrel {

bool QtDialogs::AskYesNo(const QString& caption, const QString& text) {
    // Yes is also the default button, so Enter answers Yes.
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

QString QtDialogs::AskSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedPath, filter);
}

// Hidden files are offered too: box art often lies in folders the desktop hides.
QString QtDialogs::AskOpenPicture(const QString& title, const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Hidden entries are added to the dialog's existing filter instead of replacing it.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // An accepted dialog with no selection counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::AskText(const QString& caption, const QString& prompt, const QString& defaultText) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, defaultText, &ok);
    // ok tells a cancel apart from an accepted empty answer, which is returned as an empty string.
    if (!ok)
        return std::nullopt;
    return answer;
}

bool QtDialogs::IsWebAddress(const QUrl& address) {
    // The scheme is compared lowercased, so "HTTPS" counts too; any other scheme, or an invalid
    // address, is refused.
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace vantrel
