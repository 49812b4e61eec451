/*
 * Shows the service's web site in an embedded browser that is created on the first navigation,
 * under a black cover that stays until a page is handled. The first show opens either the log-in
 * address or the home page, depending on the stored credentials and the last membership answer.
 * Each completed load enables the toolbar, shows the address with the password removed and, for
 * pages on the service's own host, runs a form script. The script's result is handled in
 * FinishFormPass, which records the pass, can end the pending auto log-in, can catch the session
 * id and then emits documentHandled. tag_ records who started the navigation and decides whether
 * the script may submit the form.
 */
#include "gui/main/CommunityPage.h"

#include "core/community/CommunityLogIn.h"
#include "core/settings/Version.h"
#include "core/support/TextRules.h"
#include "gui/main/CommunityWebPage.h"
#include "gui/support/VantrelApplication.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <stdexcept>

namespace vantrel {
namespace {

constexpr int kProgressHeight = 20;
constexpr int kButtonWidth = 26;
constexpr int kButtonHeight = 24;

// QString::fromStdString reads the bytes as UTF-8.
QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The style's own set has no house; a drawn one stands in where the desktop's theme has none.
QIcon HomeIcon() {
    QPixmap house(16, 16);
    house.fill(Qt::transparent);
    QPainter painter(&house);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x50, 0x80), 1.2));
    painter.setBrush(QColor(0x6a, 0x9f, 0xd8));
    painter.drawPolygon(QPolygonF({QPointF(1.5, 8), QPointF(8, 1.5), QPointF(14.5, 8)}));
    painter.drawRect(QRectF(3.5, 8, 9, 6.5));
    painter.setBrush(QColor(0x30, 0x50, 0x80));
    painter.drawRect(QRectF(7, 10.5, 2, 4));
    // The desktop theme's icon is used when it has one, and the drawn house only when it does not.
    return QIcon::fromTheme(QStringLiteral("go-home"), QIcon(house));
}

// A failure of the script as a whole: the document, its forms or its cookie could not be read.
class UnreadableCommunityPage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Goes to the program's handler of unexpected errors, as an error escaping an event handler does.
void ReportUnexpected(const std::string& what) {
    // The error is thrown so that it becomes the current exception, which is what
    // ReportCurrentException reports; under any other kind of application nothing is reported.
    try {
        throw UnreadableCommunityPage(what);
    } catch (...) {
        if (auto* application = qobject_cast<VantrelApplication*>(QCoreApplication::instance()))
            application->ReportCurrentException();
    }
}

} // namespace

CommunityPage::CommunityPage(Tmain& main, QWidget* parent)
    : QWidget(parent)
    , main_(main) {
    BuildWindow();
}

QToolButton* CommunityPage::NavigationButton(const char* name, QStyle::StandardPixmap icon, const char* hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(QLatin1String(hint));
    button->setAccessibleName(QLatin1String(hint));
    button->setAutoRaise(true);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    // Buttons start disabled and are enabled by webDocumentComplete once the first page has
    // loaded.
    button->setEnabled(false);
    return button;
}

void CommunityPage::BuildWindow() {
    setObjectName(QStringLiteral("tab_community"));
    btn_community_back = NavigationButton("btn_community_back", QStyle::SP_ArrowBack, "Go Back");
    btn_community_next = NavigationButton("btn_community_next", QStyle::SP_ArrowForward, "Go Forward");
    btn_community_home = NavigationButton("btn_community_home", QStyle::SP_DirHomeIcon, "Community Home");
    btn_community_home->setIcon(HomeIcon());
    btn_community_reload = NavigationButton("btn_community_reload", QStyle::SP_BrowserReload, "Refresh");
    btn_community_stop = NavigationButton("btn_community_stop", QStyle::SP_BrowserStop, "Stop");
    edit_community_url = new QLineEdit(QStringLiteral(" Loading..."), this);
    edit_community_url->setObjectName(QStringLiteral("edit_community_url"));
    // Stays read-only until a page completes; RefreshTexts relies on this to tell whether the box
    // still holds its starting text.
    edit_community_url->setReadOnly(true);
    edit_community_url->setAccessibleName(QStringLiteral("Address"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(5, 3, 5, 3);
    bar->setSpacing(0);
    for (QToolButton* button :
         {btn_community_back, btn_community_next, btn_community_home, btn_community_reload, btn_community_stop})
        bar->addWidget(button);
    bar->addSpacing(5);
    bar->addWidget(edit_community_url, 1);

    panel_community = new QFrame(this);
    panel_community->setObjectName(QStringLiteral("panel_community"));
    panel_community->setFrameShape(QFrame::Panel);
    panel_community->setFrameShadow(QFrame::Sunken);
    auto* stack = new QStackedLayout(panel_community);
    // StackAll keeps the cover and the browser visible together, with the cover painted on top of
    // the browser.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(1, 1, 1, 1);
    panel_cover = new TKeelPanel(panel_community);
    panel_cover->setObjectName(QStringLiteral("panel_cover"));
    panel_cover->set_CanvasColor(Qt::black);
    stack->addWidget(panel_cover);

    web_progress = new QProgressBar(this);
    web_progress->setObjectName(QStringLiteral("web_progress"));
    web_progress->setFixedHeight(kProgressHeight);
    web_progress->setTextVisible(false);
    web_progress->setRange(0, 100);
    web_progress->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(panel_community, 1);
    layout->addWidget(web_progress);

    connect(edit_community_url, &QLineEdit::returnPressed, this, &CommunityPage::edit_community_urlKeyPress);
    connect(btn_community_back, &QToolButton::clicked, this, &CommunityPage::btn_community_backClick);
    connect(btn_community_next, &QToolButton::clicked, this, &CommunityPage::btn_community_nextClick);
    connect(btn_community_home, &QToolButton::clicked, this, &CommunityPage::btn_community_homeClick);
    connect(btn_community_reload, &QToolButton::clicked, this, &CommunityPage::btn_community_reloadClick);
    connect(btn_community_stop, &QToolButton::clicked, this, &CommunityPage::btn_community_stopClick);
}

void CommunityPage::SetService(const ServiceEndpoints& endpoints, std::function<std::string()> lastAnswer) {
    // Until this is called, endpoints_ is empty, so the first show, Home and Log Out all do
    // nothing.
    endpoints_ = endpoints;
    lastAnswer_ = std::move(lastAnswer);
}

QWebEngineView* CommunityPage::Browser() {
    if (web != nullptr)
        return web;
    // A profile of its own that keeps nothing on disk: no history or cache holding the log-in
    // address, which carries the password.
    profile_ = new QWebEngineProfile(this);
    profile_->setHttpUserAgent(QStringLiteral("Vantrel %1").arg(QLatin1String(kProgramVersion.data())));
    web = new QWebEngineView(panel_community);
    web->setObjectName(QStringLiteral("web"));
    web->setPage(new CommunityWebPage(profile_, web));
    // The cast relies on BuildWindow having given panel_community a QStackedLayout.
    auto* stack = static_cast<QStackedLayout*>(panel_community->layout());
    stack->addWidget(web);
    // The cover lies over the browser until a page has loaded.
    if (!panel_cover->isHidden())
        panel_cover->raise();
    // These connections are made once here, since the browser is built only once.
    connect(web, &QWebEngineView::loadProgress, this, &CommunityPage::webProgressChange);
    connect(web, &QWebEngineView::loadFinished, this, &CommunityPage::webDocumentComplete);
    return web;
}

void CommunityPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    tab_communityShow();
}

void CommunityPage::tab_communityShow() {
    // The automatic first navigation happens once, only after SetService has been called, and only
    // while the user, not the program, is the navigator.
    if (!endpoints_ || navigated_ || tag_ != Navigator::User)
        return;
    main_.Checkpoint(33);
    const std::string lastAnswer = lastAnswer_ ? lastAnswer_() : std::string();
    // The log-in address is used only when both credentials are set and the last answer parses to
    // a positive number; otherwise the home page opens.
    if (BothCredentialsKnown() && ParseInt(lastAnswer, 0) > 0)
        Navigate(QUrl(FromUtf8(endpoints_->CommunityLogIn(main_.MemberName, main_.MemberPassword))));
    else
        Navigate(QUrl(FromUtf8(endpoints_->Home())));
    main_.Checkpoint(34);
}

void CommunityPage::Navigate(const QUrl& address) {
    // Setting this first means a later show of the tab never navigates again.
    navigated_ = true;
    Browser()->setUrl(address);
}

void CommunityPage::ShowAddress(const QUrl& address) {
    // The address box never shows the password carried in the log-in address.
    edit_community_url->setText(
        FromUtf8(CommunityLogIn::WithoutPassword(address.toString(QUrl::FullyEncoded).toStdString())));
}

bool CommunityPage::BothCredentialsKnown() const {
    return !main_.MemberName.empty() && !main_.MemberPassword.empty();
}

bool CommunityPage::IsServicePage(const QUrl& address) const {
    return endpoints_ && !address.host().isEmpty() &&
           address.host().compare(QUrl(FromUtf8(endpoints_->BaseUrl())).host(), Qt::CaseInsensitive) == 0;
}

void CommunityPage::webDocumentComplete(bool ok) {
    main_.Checkpoint(35);
    web_progress->setValue(0);
    for (QToolButton* button :
         {btn_community_back, btn_community_next, btn_community_home, btn_community_reload, btn_community_stop})
        button->setEnabled(true);
    // From the first completed load onward, the address box accepts typed addresses.
    edit_community_url->setReadOnly(false);
    ShowAddress(web->url());
    // The engine's page for a site it could not reach: the cover stays, and there is nothing to
    // fill.
    if (!ok) {
        lastFormPass_.reset();
        Q_EMIT documentHandled();
        return;
    }
    // The form script runs only on the service's own pages and only when both credentials are
    // present; every other page simply loses the cover.
    if (BothCredentialsKnown() && IsServicePage(web->url())) {
        RunFormPass();
        return;
    }
    lastFormPass_.reset();
    HideCover();
    Q_EMIT documentHandled();
}

void CommunityPage::RunFormPass() {
    // Submitting is allowed only for a navigation the user started while an auto log-in is still
    // pending.
    const bool submitAllowed = tag_ != Navigator::Program && autoLoginPending_;
    const std::string script = CommunityLogIn::FormScript(main_.MemberName, main_.MemberPassword, submitAllowed);
    // The address is taken now, so the report and the session id use the page the script ran on
    // even if the browser has moved on.
    const QUrl address = web->url();
    QPointer<CommunityPage> self(this);
    // The QPointer drops the result if this page is destroyed before the script answers.
    web->page()->runJavaScript(FromUtf8(script), [self, address](const QVariant& result) {
        if (self)
            self->FinishFormPass(result, address);
    });
}

void CommunityPage::FinishFormPass(const QVariant& result, const QUrl& address) {
    // A result that is not a map means the script failed as a whole; this is reported, and the
    // cover stays.
    if (result.typeId() != QMetaType::QVariantMap) {
        lastFormPass_.reset();
        ReportUnexpected("The community page " + CommunityLogIn::WithoutPassword(address.toString().toStdString()) +
                         " could not be read.");
        Q_EMIT documentHandled();
        return;
    }
    const QVariantMap values = result.toMap();
    FormPass pass{values.value(QStringLiteral("filled")).toInt(), values.value(QStringLiteral("submitted")).toBool(),
                  values.value(QStringLiteral("clicked")).toBool(), values.value(QStringLiteral("failed")).toBool()};
    lastFormPass_ = pass;
    // After one submit no further form is submitted until SetAutoLoginPending is called again, so
    // the log-in is sent once.
    if (pass.submitted)
        autoLoginPending_ = false;
    // When an element failed, the cover stays and the session id is not read.
    if (pass.failed) {
        Q_EMIT documentHandled();
        return;
    }
    // Zero filled fields with a logged-in member means no log-in form was present, so the session
    // id is read from the address and the page's cookie.
    if (pass.filled == 0 && memberLoggedIn_ && memberLoggedIn_()) {
        const std::string cookie = values.value(QStringLiteral("cookie")).toString().toStdString();
        if (auto sessionId = CommunityLogIn::SessionIdFrom(address.toString(QUrl::FullyEncoded).toStdString(), cookie))
            main_.SessionId = *sessionId;
    }
    HideCover();
    Q_EMIT documentHandled();
}

void CommunityPage::HideCover() {
    panel_cover->hide();
}

void CommunityPage::webProgressChange(int progress) {
    // Progress from the engine runs from 0 to 100 and is shown on that same range.
    web_progress->setMaximum(100);
    web_progress->setValue(progress);
}

void CommunityPage::edit_community_urlKeyPress() {
    // fromUserInput turns a bare host such as "x.org" into a full URL; tag_ is left as it was.
    Navigate(QUrl::fromUserInput(edit_community_url->text().trimmed()));
}

void CommunityPage::btn_community_backClick() {
    // Before the browser exists these buttons have nothing to act on.
    if (web != nullptr)
        web->back();
}

void CommunityPage::btn_community_nextClick() {
    if (web != nullptr)
        web->forward();
}

void CommunityPage::btn_community_homeClick() {
    if (!endpoints_)
        return;
    // Home counts as the user's navigation, so a pending auto log-in may submit again.
    tag_ = Navigator::User;
    Navigate(QUrl(FromUtf8(endpoints_->Home())));
}

void CommunityPage::btn_community_reloadClick() {
    if (web != nullptr)
        web->reload();
}

void CommunityPage::btn_community_stopClick() {
    if (web != nullptr)
        web->stop();
}

void CommunityPage::RefreshTexts() {
    // Read-only means no page has completed yet, so the box still holds its starting text.
    if (web != nullptr && !edit_community_url->isReadOnly())
        ShowAddress(web->url());
}

void CommunityPage::OpenPage(const QUrl& address) {
    // Program navigations never submit the log-in form.
    tag_ = Navigator::Program;
    Navigate(address);
}

void CommunityPage::LogOut() {
    if (!endpoints_)
        return;
    // Only the browser's session on the site ends; the stored name and password stay.
    const QString address = FromUtf8(endpoints_->LogOut(main_.SessionId));
    // The address is shown right away, before its page completes.
    edit_community_url->setText(address);
    tag_ = Navigator::Program;
    Navigate(QUrl::fromUserInput(address));
}

} // namespace vantrel
