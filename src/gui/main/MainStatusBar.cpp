/*
 * Lays out the main window's status bar: flat buttons for registering, logging in and out and
 * donating, a welcome label, and a right-hand label that can hold a link to a new version. The
 * Apply and Offer methods switch which of these are visible for the logged-in, logged-out and
 * failed-check states. Texts taken from the main object's messages are rebuilt by RefreshTexts,
 * which depends on the two flags the other methods leave behind: logInAgainOffered_, and whether
 * lbl_update is enabled.
 */
#include "gui/main/MainStatusBar.h"

#include "core/app/ProgramSettings.h"
#include "core/community/DonationAddress.h"

namespace vantrel {
namespace {

constexpr int kStatusBarHeight = 26;

QPushButton* StatusButton(QWidget* parent, const char* name, const char* text, bool bold) {
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
    button->setFlat(true);
    return button;
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

MainStatusBar::MainStatusBar(Tmain& main, Dialogs& dialogs, QWidget* parent)
    : QStatusBar(parent)
    , main_(main)
    , dialogs_(dialogs) {
    setObjectName(QStringLiteral("statusbar"));
    setFixedHeight(kStatusBarHeight);
    setSizeGripEnabled(false);
    btn_register = StatusButton(this, "btn_register", "Register Free!", true);
    // At least as wide as designed, wider where a language needs it.
    btn_register->setMinimumWidth(135);
    btn_logout = StatusButton(this, "btn_logout", "Log Out", false);
    lbl_welcome = new QLabel(this);
    lbl_welcome->setObjectName(QStringLiteral("lbl_welcome"));
    btn_login = StatusButton(this, "btn_login", "Log In", true);
    btn_donate = StatusButton(this, "btn_donate", "Donate", false);
    btn_donate->setMinimumWidth(80);
    lbl_update = new QLabel(this);
    lbl_update->setObjectName(QStringLiteral("lbl_update"));
    lbl_update->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as its announcement: right-aligned at the far end, it looks the same as a wider panel,
    // and an empty one takes nothing from the buttons when the window is narrow.
    lbl_update->setTextFormat(Qt::RichText);
    // Disabled until AnnounceNewVersion; RefreshTexts reads the enabled state as "an announcement
    // is showing".
    lbl_update->setEnabled(false);
    for (QWidget* panel :
         {static_cast<QWidget*>(btn_register), static_cast<QWidget*>(btn_logout), static_cast<QWidget*>(lbl_welcome),
          static_cast<QWidget*>(btn_login), static_cast<QWidget*>(btn_donate)})
        addWidget(panel);
    addPermanentWidget(lbl_update);
    // At start only the register and donate buttons are visible.
    btn_logout->hide();
    lbl_welcome->hide();
    btn_login->hide();
    btn_register->setToolTip(
        QStringLiteral("Your free Vantrel membership grants you unlimited access to updates and much more!"));
    btn_donate->setToolTip(QStringLiteral("Annoying button? Send me a few dollars and it disappears!"));
    connect(btn_register, &QPushButton::clicked, this, &MainStatusBar::registerRequested);
    connect(btn_login, &QPushButton::clicked, this, &MainStatusBar::logInRequested);
    connect(btn_logout, &QPushButton::clicked, this, &MainStatusBar::logOutRequested);
    connect(btn_donate, &QPushButton::clicked, this, &MainStatusBar::btn_donateClick);
    connect(lbl_update, &QLabel::linkActivated, this,
            [&dialogs](const QString& link) { dialogs.OpenWebAddress(QUrl(link)); });
}

void MainStatusBar::ApplyLoggedInPresentation(bool donor) {
    // Cleared so that RefreshTexts stops restoring the log-in-again hint.
    logInAgainOffered_ = false;
    btn_login->setToolTip(QString());
    btn_register->hide();
    btn_logout->show();
    RefreshWelcomeText();
    lbl_welcome->show();
    btn_login->hide();
    // The donate button is hidden only for donors; ApplyFailedCheckPresentation shows it again.
    if (donor)
        btn_donate->hide();
}

void MainStatusBar::ApplyFailedCheckPresentation() {
    btn_register->hide();
    btn_logout->hide();
    lbl_welcome->hide();
    btn_login->show();
    btn_donate->show();
}

void MainStatusBar::OfferLogInAgain() {
    ApplyFailedCheckPresentation();
    // Set after the presentation switch, so the hint stays and RefreshTexts can renew it in
    // another language.
    logInAgainOffered_ = true;
    btn_login->setToolTip(FromUtf8(main_.MessageText("STR_LOGIN_AGAIN_HINT")));
}

void MainStatusBar::ApplyLoggedOutPresentation() {
    // The register and donate buttons keep whatever visibility they had.
    lbl_welcome->hide();
    btn_logout->hide();
    btn_login->show();
}

void MainStatusBar::btn_donateClick() {
    const ProgramSettings settings(main_.Settings);
    // The address is built from the payment host and business in the settings and parsed strictly.
    dialogs_.OpenWebAddress(
        QUrl(FromUtf8(DonationAddress::Build(settings.PaymentHost(), settings.DonationBusiness())), QUrl::StrictMode));
}

void MainStatusBar::RefreshWelcomeText() {
    // Without a member name the label is emptied rather than greeting nobody.
    if (main_.MemberName.empty()) {
        lbl_welcome->clear();
        return;
    }
    lbl_welcome->setText(
        QStringLiteral(" %1, %2! ").arg(FromUtf8(main_.MessageText("STR_WELCOME")), FromUtf8(main_.MemberName)));
}

void MainStatusBar::AnnounceNewVersion(const QString& address) {
    // Stored so that RefreshTexts can rebuild the link with the message in a new language.
    lbl_update->setProperty("address", address);
    lbl_update->setText(
        QStringLiteral("<a href=\"%1\" style=\"color: blue; font-weight: bold;\">%2</a>")
            .arg(address.toHtmlEscaped(), FromUtf8(main_.MessageText("STR_NEWVERSION")).toHtmlEscaped()));
    lbl_update->setToolTip(FromUtf8(main_.MessageText("STR_NEWVERSION_HINT")));
    lbl_update->setEnabled(true);
}

void MainStatusBar::RefreshTexts() {
    RefreshWelcomeText();
    if (logInAgainOffered_)
        btn_login->setToolTip(FromUtf8(main_.MessageText("STR_LOGIN_AGAIN_HINT")));
    // Only an announcement already showing is rebuilt, from the address kept in the property.
    if (lbl_update->isEnabled())
        AnnounceNewVersion(lbl_update->property("address").toString());
}

} // namespace vantrel
