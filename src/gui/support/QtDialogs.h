#pragma once

#include "gui/support/Dialogs.h"

class QWidget;

namespace vantrel {

// Real message boxes and the desktop's browser.
class QtDialogs : public Dialogs {
public:
    bool AskYesNo(const QString& caption, const QString& text) override;
    void Inform(const QString& text) override;
    void OpenWebAddress(const QUrl& address) override;
    QString AskSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    QString AskOpenPicture(const QString& title, const QString& filter) override;
    std::optional<QString> AskText(const QString& caption, const QString& prompt, const QString& defaultText) override;

    // Only http and https addresses go to the browser.
    static bool IsWebAddress(const QUrl& address);
};

} // namespace vantrel
