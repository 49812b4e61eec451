/*
 * Builds and runs the membership dialog: one window holding an invitation with a button that opens
 * the service's registration page, above member and password fields that are checked with the
 * service. SetLayout shows or hides the invitation widgets, so ShowRegister and ShowLogIn share
 * the same log-in panel and differ only in those widgets, the caption and the height. Each show
 * refills the fields from the main object's stored member and password. The Log In button stays
 * disabled until both fields hold non-blank text. An accepted log-in stores the pair on the main
 * object and in the credential store, clears the fields, emits loggedIn and closes the window.
 */
#include "gui/membership/Tregister_form.h"

#include "core/app/MemberCredentials.h"
#include "core/support/TextRules.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantrel {
namespace {

// Fixed dialog width in pixels; the log-in rows below use fixed widths of 88 and 126 that fit
// inside it with the 10-pixel margins.
constexpr int kWidth = 320;
// Least height of the registration layout; SetLayout uses the taller of this and the size hint.
constexpr int kRegisterHeight = 373;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

void MakeBold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// Text of only spaces counts as empty, so "   " leaves Log In disabled; the untrimmed text is what
// gets sent.
bool HasText(const QLineEdit* edit) {
    return !edit->text().trimmed().isEmpty();
}

const char kInvitation[] =
    "<p><b>Join Today!</b></p>"
    "<p>A free membership of the Vantrel site gives you full access to the features of this program and, in "
    "time, to the community features that come with the site:</p>"
    "<ul><li>Automatic Updates (game data &amp; other media)</li><li>Posting rights on the site's forums</li></ul>"
    "<p>The button below opens the registration page in your web browser.</p>";

} // namespace

Tregister_form::Tregister_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                               ServiceSession& session, QWidget* parent)
    : QDialog(parent)
    , main_(main)
    , language_(language)
    , dialogs_(dialogs)
    , passwords_(passwords)
    , session_(session) {
    // The exclusion keys below are the form's and children's object names set in BuildWindow, so
    // the window is built before they are added and the form translated.
    BuildWindow();
    // The edits hold what the user typed; the button's text comes from the main window.
    for (const char* component : {"edit_password", "edit_member", "btn_login"})
        language.Exclusions().Add("register_form." + std::string(component));
    // RefreshTexts runs after translation so that the excluded Log In button and the caption take
    // the main window's translated caption.
    language.TranslateForm(*this, main_.DevMode);
    RefreshTexts();
}

void Tregister_form::BuildWindow() {
    setObjectName(QStringLiteral("register_form"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedWidth(kWidth);

    lbl_html = new QLabel(QLatin1String(kInvitation), this);
    lbl_html->setObjectName(QStringLiteral("lbl_html"));
    lbl_html->setWordWrap(true);
    lbl_html->setTextFormat(Qt::RichText);
    lbl_html->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    btn_register = new QPushButton(QStringLiteral("Register Now"), this);
    btn_register->setObjectName(QStringLiteral("btn_register"));
    MakeBold(btn_register);
    bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    lbl_instruction = new QLabel(QStringLiteral("Once registered, enter your membership information below."), this);
    lbl_instruction->setObjectName(QStringLiteral("lbl_instruction"));
    lbl_instruction->setAlignment(Qt::AlignCenter);
    lbl_instruction->setWordWrap(true);

    panel_login = new QWidget(this);
    panel_login->setObjectName(QStringLiteral("panel_login"));
    auto* grid = new QVBoxLayout(panel_login);
    grid->setContentsMargins(0, 0, 0, 0);
    // Adds one centred row: a right-aligned bold label 88 pixels wide beside a 126-pixel edit,
    // with equal stretch on both sides; the label and edit pointers are written through the
    // references.
    const auto row = [this, grid](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                                  const char* editName) {
        auto* line = new QHBoxLayout;
        label = new QLabel(QLatin1String(caption), panel_login);
        label->setObjectName(QLatin1String(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedWidth(88);
        MakeBold(label);
        edit = new QLineEdit(panel_login);
        edit->setObjectName(QLatin1String(editName));
        edit->setFixedWidth(126);
        label->setBuddy(edit);
        line->addStretch(1);
        line->addWidget(label);
        line->addWidget(edit);
        line->addStretch(1);
        grid->addLayout(line);
    };
    row(lbl_member, "lbl_member", "Member:", edit_member, "edit_member");
    row(lbl_password, "lbl_password", "Password:", edit_password, "edit_password");
    edit_password->setEchoMode(QLineEdit::Password);
    btn_login = new QPushButton(QStringLiteral("Log In"), panel_login);
    btn_login->setObjectName(QStringLiteral("btn_login"));
    // As the default button, Enter in either field presses it; it starts disabled and
    // edits_changed enables it once both fields hold text.
    btn_login->setDefault(true);
    btn_login->setEnabled(false);
    MakeBold(btn_login);
    grid->addWidget(btn_login);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // panel_login is always shown; the four widgets before it are the ones SetLayout hides in
    // log-in mode.
    for (QWidget* widget : {static_cast<QWidget*>(lbl_html), static_cast<QWidget*>(btn_register),
                            static_cast<QWidget*>(bevel), static_cast<QWidget*>(lbl_instruction), panel_login})
        layout->addWidget(widget);

    connect(edit_member, &QLineEdit::textChanged, this, &Tregister_form::edits_changed);
    connect(edit_password, &QLineEdit::textChanged, this, &Tregister_form::edits_changed);
    connect(btn_login, &QPushButton::clicked, this, &Tregister_form::btn_loginClick);
    connect(btn_register, &QPushButton::clicked, this, &Tregister_form::btn_registerClick);
}

// The Log In button's caption is the main window's status-bar button's, in the language in use.
QString Tregister_form::LogInText() const {
    return language_.GetComponentText(QStringLiteral("main_form.btn_login.Caption"), QStringLiteral("Log In"));
}

void Tregister_form::RefreshTexts() {
    btn_login->setText(LogInText());
    // In registration mode the caption is "Vantrel - " followed by the STR_REGISTER message; in
    // log-in mode it repeats the button's text.
    const QString subject = registerMode_ ? FromUtf8(main_.MessageText("STR_REGISTER")) : LogInText();
    setWindowTitle(QStringLiteral("Vantrel - ") + subject);
}

void Tregister_form::SetLayout(bool registering) {
    // Set first, since RefreshTexts reads it to choose the caption.
    registerMode_ = registering;
    for (QWidget* widget : {static_cast<QWidget*>(lbl_html), static_cast<QWidget*>(btn_register),
                            static_cast<QWidget*>(bevel), static_cast<QWidget*>(lbl_instruction)})
        widget->setVisible(registering);
    RefreshTexts();
    // adjustSize lets the hidden widgets give up their space before the size hint is read; with a
    // hint of 340 the registration layout gets 373 pixels, with 400 it gets 400, and the log-in
    // layout takes its hint.
    adjustSize();
    setFixedHeight(registering ? std::max(kRegisterHeight, sizeHint().height()) : sizeHint().height());
}

void Tregister_form::ShowRegister() {
    SetLayout(true);
    // raise and activateWindow bring an already open window forward too, since show alone does
    // nothing to a visible one.
    show();
    raise();
    activateWindow();
}

void Tregister_form::ShowLogIn() {
    SetLayout(false);
    show();
    raise();
    activateWindow();
}

void Tregister_form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fields are refilled on each show, replacing whatever was typed when the window was last
    // closed.
    edit_member->setText(FromUtf8(main_.MemberName));
    edit_password->setText(FromUtf8(main_.MemberPassword));
    // Called directly because setText emits textChanged only when the text differs, which would
    // leave the button's earlier state; focus then goes to the member field when it is empty, else
    // to the password field.
    edits_changed();
    (edit_member->text().isEmpty() ? edit_member : edit_password)->setFocus();
}

void Tregister_form::edits_changed() {
    btn_login->setEnabled(HasText(edit_member) && HasText(edit_password));
}

void Tregister_form::btn_registerClick() {
    // Opens the registration address from the session's endpoints in the browser; the dialog stays
    // open for the log-in that follows.
    dialogs_.OpenWebAddress(QUrl(FromUtf8(session_.Endpoints().Register())));
}

void Tregister_form::btn_loginClick() {
    // The fields are disabled and events processed so the greyed state is painted before LogIn,
    // whose result is returned directly and so holds this thread until the service answers.
    edit_member->setEnabled(false);
    edit_password->setEnabled(false);
    QApplication::processEvents();
    const std::string member = edit_member->text().toStdString();
    const std::string password = edit_password->text().toStdString();
    const MembershipCheck::LogInResult result = session_.LogIn(member, password);
    edit_member->setEnabled(true);
    edit_password->setEnabled(true);
    if (!result.accepted) {
        dialogs_.Inform(QLatin1String(result.message.c_str()));
        return;
    }
    // Only an accepted log-in reaches here; a refused one leaves the fields enabled with the typed
    // text for another try.
    main_.MemberName = member;
    main_.MemberPassword = password;
    main_.SessionId.clear();
    // Remember reports whether the pair could be kept; the log-in stands either way and only the
    // notice below depends on it.
    const bool kept = MemberCredentials(ProgramSettings(main_.Settings), passwords_).Remember({member, password});
    hide();
    // The typed password leaves the widgets here; the next show refills them from the main object.
    edit_member->clear();
    edit_password->clear();
    // The donor flag is true only when the session's last answer parses to 2.
    Q_EMIT loggedIn(ParseInt(session_.LastAnswer(), 0) == 2);
    close();
    // Said once a run: without a keyring every log-in of the run would say the same.
    if (!kept && !toldPasswordNotKept_) {
        toldPasswordNotKept_ = true;
        dialogs_.Inform(FromUtf8(main_.MessageText("STR_PASSWORD_NOT_KEPT")));
    }
}

} // namespace vantrel
