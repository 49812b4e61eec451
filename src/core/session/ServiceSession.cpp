/*
 * Runs the program's exchanges with the web service. CheckAtStartup chooses the membership check
 * or the version check and reports progress to main_ through Checkpoint calls. The answer of a
 * membership check or log-in is kept in lastAnswer_, which LoggedIn later reads together with the
 * member data stored on main_. Each automatic update is built afresh from the borrowed download
 * transport, the page fetcher and the endpoints.
 */
#include "core/session/ServiceSession.h"

#include "core/support/TextRules.h"

namespace vantrel {

// The page transport is handed to the page fetcher, while the download transport is kept for
// automatic updates.
ServiceSession::ServiceSession(Tmain& main, WebTransport& pages, WebTransport& downloads,
                               const ServiceSettings& settings)
    : main_(main)
    , downloads_(downloads)
    , web_parser_(pages)
    , endpoints_(settings.url)
    , updatePause_(settings.pauseMs) {}

ServiceSession::StartupCheck ServiceSession::CheckAtStartup() {
    // Both the name and the password must be non-empty for the membership check.
    if (!main_.MemberName.empty() && !main_.MemberPassword.empty())
        return CheckMembership();
    return CheckVersion();
}

ServiceSession::StartupCheck ServiceSession::CheckMembership() {
    // Checkpoints go to main_ in a fixed order: 17 before the check, 18 once the service is
    // reached, then 20 and 21 when the member is not logged in. Only 21 is sent when the service
    // was not reached.
    main_.Checkpoint(17);
    // Cleared first, so an unreached check leaves no answer and LoggedIn reports false.
    lastAnswer_.clear();
    const MembershipCheck::StartupResult result =
        MembershipCheck::RunStartup(web_parser_, endpoints_, main_.MemberName, main_.MemberPassword);
    if (result.reached) {
        main_.Checkpoint(18);
        lastAnswer_ = result.lastAnswer;
    }
    if (!result.loggedIn) {
        if (result.reached)
            main_.Checkpoint(20);
        main_.Checkpoint(21);
    }
    return StartupCheck{true, result.reached, result.newVersion, result.loggedIn, result.donor};
}

ServiceSession::StartupCheck ServiceSession::CheckVersion() {
    main_.Checkpoint(22);
    const MembershipCheck::VersionResult result = MembershipCheck::RunVersionCheck(web_parser_, endpoints_);
    // A default StartupCheck leaves loggedIn false, so UpdateAllowed refuses an update after a
    // version-only check.
    StartupCheck check;
    check.reached = result.reached;
    check.newVersion = result.newVersion;
    return check;
}

bool ServiceSession::UpdateAllowed(const StartupCheck& check) const {
    return check.loggedIn && !main_.DevMode;
}

AutomaticUpdate::Report ServiceSession::RunAutomaticUpdate(SessionProgress& progress) {
    return AutomaticUpdate(main_, downloads_, web_parser_, endpoints_, progress, updatePause_).Run();
}

void ServiceSession::EndStartup() {
    AutomaticUpdate::RemoveScratchFolder(main_.Paths);
}

MembershipCheck::LogInResult ServiceSession::LogIn(const std::string& member, const std::string& password) {
    // Unlike CheckMembership, the result's answer is stored whether or not the service was
    // reached.
    lastAnswer_.clear();
    MembershipCheck::LogInResult result = MembershipCheck::RunLogIn(web_parser_, endpoints_, member, password);
    lastAnswer_ = result.lastAnswer;
    return result;
}

bool ServiceSession::LoggedIn() const {
    // An answer that is not a number of at least 1 counts as logged out. The name and password
    // checked are main_'s, not the ones last passed to LogIn.
    return ParseInt(lastAnswer_, 0) >= 1 && !main_.MemberName.empty() && !main_.MemberPassword.empty();
}

} // namespace vantrel
