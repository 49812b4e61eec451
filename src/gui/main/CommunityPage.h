#pragma once

#include "core/app/Tmain.h"
#include "core/net/ServiceEndpoints.h"
#include "gui/components/TKeelPanel.h"

#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <optional>

namespace vantrel {

// The Community page: the service's web site in an embedded browser, which logs the member in on
// the site without a second prompt. The first show opens the site's log-in address with the stored
// member name and password; every page of the site that completes with the log-in fields gets them
// filled, and once per log-in its form is submitted; the site's session id is caught for Log Out.
class CommunityPage : public QWidget {
    Q_OBJECT

public:
    // Who started the browser's current navigation. The program's own navigations suppress the
    // first-show log-in and the automatic submit.
    enum class Navigator { User = 0, Program = 1 };

    // What the last pass over a page's forms did.
    struct FormPass {
        int filled = 0;
        bool submitted = false;
        bool clicked = false;
        // An element could not be read, written or clicked; the rest of the handling was skipped.
        bool failed = false;
    };

    CommunityPage(Tmain& main, QWidget* parent);

    QToolButton* btn_community_back = nullptr;
    QToolButton* btn_community_next = nullptr;
    QToolButton* btn_community_home = nullptr;
    QToolButton* btn_community_reload = nullptr;
    QToolButton* btn_community_stop = nullptr;
    QLineEdit* edit_community_url = nullptr;
    QFrame* panel_community = nullptr;
    // Made when the page first navigates, so that a run that never opens the site starts no
    // browser engine.
    QWebEngineView* web = nullptr;
    QProgressBar* web_progress = nullptr;
    TKeelPanel* panel_cover = nullptr;

    // The service whose pages are the member's site, and the answer of its last membership check.
    void SetService(const ServiceEndpoints& endpoints, std::function<std::string()> lastAnswer);
    // Whether the status bar shows a logged-in member (its Log Out button).
    void SetMemberLoggedIn(std::function<bool()> loggedIn) { memberLoggedIn_ = std::move(loggedIn); }

    Navigator Tag() const { return tag_; }
    void SetTag(Navigator tag) { tag_ = tag; }
    bool AutoLoginPending() const { return autoLoginPending_; }
    void SetAutoLoginPending(bool pending) { autoLoginPending_ = pending; }
    const std::optional<FormPass>& LastFormPass() const { return lastFormPass_; }

    // After a language change: the address box shows the browser's address again, once a page has
    // completed, instead of the translated text it starts with.
    void RefreshTexts();
    // Opens a page as the program's own navigation (another window showing a page here).
    void OpenPage(const QUrl& address);
    // Signs the browser out of the site; the member's credentials stay.
    void LogOut();

    void tab_communityShow();
    void webDocumentComplete(bool ok);
    void webProgressChange(int progress);
    void edit_community_urlKeyPress();
    void btn_community_backClick();
    void btn_community_nextClick();
    void btn_community_homeClick();
    void btn_community_reloadClick();
    void btn_community_stopClick();

Q_SIGNALS:
    // A page completed and its handling is over: the forms were looked at, or the page was not the
    // site's, or it could not be loaded.
    void documentHandled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    QToolButton* NavigationButton(const char* name, QStyle::StandardPixmap icon, const char* hint);
    QWebEngineView* Browser();
    void Navigate(const QUrl& address);
    void ShowAddress(const QUrl& address);
    bool IsServicePage(const QUrl& address) const;
    bool BothCredentialsKnown() const;
    void RunFormPass();
    void FinishFormPass(const QVariant& result, const QUrl& address);
    void HideCover();

    Tmain& main_;
    std::optional<ServiceEndpoints> endpoints_;
    std::function<std::string()> lastAnswer_;
    std::function<bool()> memberLoggedIn_;
    QWebEngineProfile* profile_ = nullptr;
    Navigator tag_ = Navigator::User;
    bool autoLoginPending_ = false;
    bool navigated_ = false;
    std::optional<FormPass> lastFormPass_;
};

} // namespace vantrel
