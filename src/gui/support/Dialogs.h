#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace vantrel {

// Everything a window asks of the user or hands to the desktop goes through here, so that tests
// can script the answers and no test ever opens a browser.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
    // A notice with one OK button.
    virtual void Inform(const QString& text) = 0;
    // Opens a web address in the desktop's browser; only http and https addresses are opened.
    virtual void OpenWebAddress(const QUrl& address) = 0;

    // A file to save to, asking before an existing one is overwritten; empty when cancelled.
    // The filter is a Qt name filter such as "Game Update Files (*.upd)".
    virtual QString AskSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) = 0;
    // An existing picture file to open; empty when cancelled.
    virtual QString AskOpenPicture(const QString& title, const QString& filter) = 0;
    // A line of text; none when cancelled.
    virtual std::optional<QString> AskText(const QString& caption, const QString& prompt,
                                           const QString& defaultText) = 0;
};

} // namespace vantrel
