#pragma once

#include "core/app/Tmain.h"
#include "core/net/MembershipCheck.h"
#include "core/net/ServiceEndpoints.h"
#include "core/net/ServiceSettings.h"
#include "core/net/TKeelWebParser.h"
#include "core/net/WebTransport.h"
#include "core/update/AutomaticUpdate.h"
#include "core/update/SessionProgress.h"

#include <chrono>
#include <string>

namespace vantrel {

// The program's conversation with the web service: the membership and version check at start-up,
// the automatic update for a logged-in member, and the log-in. The loading window and
// `vantrel-tool update` drive it alike. It keeps the page fetcher and the answer of the last
// membership check for the rest of the run; the transports are lent by whoever made them.
class ServiceSession {
public:
    struct StartupCheck {
        // The member's name and password were asked about; otherwise only the version was.
        bool membershipChecked = false;
        bool reached = false;
        bool newVersion = false;
        bool loggedIn = false;
        bool donor = false;
    };

    ServiceSession(Tmain& main, WebTransport& pages, WebTransport& downloads, const ServiceSettings& settings);

    // With the member's name and password known: the membership check, whose answer also tells of
    // a newer version. Without them: the version check alone.
    StartupCheck CheckAtStartup();
    // Whether the check lets the automatic update run: a logged-in member, outside developer mode.
    bool UpdateAllowed(const StartupCheck& check) const;
    AutomaticUpdate::Report RunAutomaticUpdate(SessionProgress& progress);
    // Start-up is over: the update's scratch folder goes, whatever happened.
    void EndStartup();

    // The membership window's check of a typed member name and password.
    MembershipCheck::LogInResult LogIn(const std::string& member, const std::string& password);

    // The answer of the last membership check of this run, without a new-version mark.
    const std::string& LastAnswer() const { return lastAnswer_; }
    // The last answer names a member, and the member's name and password are known.
    bool LoggedIn() const;
    const ServiceEndpoints& Endpoints() const { return endpoints_; }
    // The pause after each download of the update, which the start-up also greets the user for.
    std::chrono::milliseconds UpdatePause() const { return updatePause_; }
    TKeelWebParser& PageFetcher() { return web_parser_; }

private:
    StartupCheck CheckMembership();
    StartupCheck CheckVersion();

    Tmain& main_;
    WebTransport& downloads_;
    TKeelWebParser web_parser_;
    ServiceEndpoints endpoints_;
    std::chrono::milliseconds updatePause_;
    std::string lastAnswer_;
};

} // namespace vantrel
