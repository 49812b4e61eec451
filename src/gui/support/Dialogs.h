#pragma once

#include <QString>
#include <QUrl>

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
};

} // namespace vantrel
