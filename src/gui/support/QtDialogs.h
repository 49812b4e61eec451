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

    // Only http and https addresses go to the browser.
    static bool IsWebAddress(const QUrl& address);
};

} // namespace vantrel
