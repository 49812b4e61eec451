#pragma once

#include "core/app/Tmain.h"
#include "gui/support/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace vantrel {

// The main window's status bar: the membership buttons and welcome, and the link to a newer
// version of the program.
class MainStatusBar : public QStatusBar {
    Q_OBJECT

public:
    MainStatusBar(Tmain& main, Dialogs& dialogs, QWidget* parent);

    QPushButton* btn_register = nullptr;
    QPushButton* btn_logout = nullptr;
    QLabel* lbl_welcome = nullptr;
    QPushButton* btn_login = nullptr;
    QPushButton* btn_donate = nullptr;
    QLabel* lbl_update = nullptr;

    void ApplyLoggedInPresentation(bool donor);
    void ApplyFailedCheckPresentation();
    // A member whose password was not kept since the last run: Log In is offered, with the reason.
    void OfferLogInAgain();
    // The browser left the site's session: Log In is offered again, the rest stays.
    void ApplyLoggedOutPresentation();
    // Whether a logged-in member is shown (the Log Out button).
    bool MemberShown() const { return !btn_logout->isHidden(); }
    // The welcome text of the member, in the language in use.
    void RefreshWelcomeText();
    // Turns the update label into a link to the page about the new version.
    void AnnounceNewVersion(const QString& address);
    // The run-time texts again, after a language change.
    void RefreshTexts();

Q_SIGNALS:
    void registerRequested();
    void logInRequested();
    void logOutRequested();

private:
    void btn_donateClick();

    Tmain& main_;
    Dialogs& dialogs_;
    bool logInAgainOffered_ = false;
};

} // namespace vantrel
