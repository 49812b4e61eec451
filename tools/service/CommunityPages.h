#pragma once

#include <string>
#include <string_view>

namespace vantrel::service {

// The site's HTML pages. Only the home and log-in pages carry fields named "username" and
// "password": the program fills and submits any page of the site that holds both, so the sign-up
// form names its fields differently.
class CommunityPages {
public:
    // The home page of a visitor who is not logged in: a welcome and the log-in form.
    static std::string LoggedOutHome();
    // The home page of a logged-in member: a greeting and the log-out link of the session.
    static std::string LoggedInHome(std::string_view member, std::string_view sessionId);
    // The log-in form again, with the reason the last attempt failed.
    static std::string LogInFailed();
    static std::string WhatsNew(std::string_view newestVersion);
    static std::string Register();
    static std::string NotFound();

    // Pages for trying the program's automatic log-in; their forms send a hidden "form" field that
    // the service's log names.
    // "username" in one form and "password" in the next.
    static std::string SplitLogInForms();
    // "username" and two "password" fields in one form, as a change of password has.
    static std::string ThreeLogInFields();
    // A log-in form whose page breaks the program's reading of it: "document" makes the list of the
    // document's forms unreadable, "element" the member name field's value.
    static std::string Broken(std::string_view part);
    // A page without forms that says what the page is.
    static std::string Plain(std::string_view text);

private:
    static std::string EscapeHtml(std::string_view text);
    static std::string Page(std::string_view title, std::string_view body);
    static std::string LogInForm();
};

} // namespace vantrel::service
