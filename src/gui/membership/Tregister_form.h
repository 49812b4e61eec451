#pragma once

#include "core/app/PasswordStore.h"
#include "core/app/Tmain.h"
#include "core/session/ServiceSession.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/support/Dialogs.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vantrel {

// The membership window: an invitation to register on the Vantrel site, and the member name and
// password checked with the service. It opens in a registration layout or a log-in layout.
class Tregister_form : public QDialog {
    Q_OBJECT

public:
    Tregister_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                   ServiceSession& session, QWidget* parent = nullptr);

    QLabel* lbl_html = nullptr;
    QPushButton* btn_register = nullptr;
    QFrame* bevel = nullptr;
    QLabel* lbl_instruction = nullptr;
    QWidget* panel_login = nullptr;
    QLabel* lbl_member = nullptr;
    QLineEdit* edit_member = nullptr;
    QLabel* lbl_password = nullptr;
    QLineEdit* edit_password = nullptr;
    QPushButton* btn_login = nullptr;

    bool RegisterMode() const { return registerMode_; }
    void ShowRegister();
    void ShowLogIn();
    // The caption and the Log In button's text, after a language change.
    void RefreshTexts();

    void edits_changed();
    void btn_loginClick();
    void btn_registerClick();

Q_SIGNALS:
    // The service accepted the member; a donor's answer says so.
    void loggedIn(bool donor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    void SetLayout(bool registering);

    QString LogInText() const;

    Tmain& main_;
    TKeelLanguage& language_;
    Dialogs& dialogs_;
    PasswordStore& passwords_;
    ServiceSession& session_;
    bool registerMode_ = false;
    bool toldPasswordNotKept_ = false;
};

} // namespace vantrel
