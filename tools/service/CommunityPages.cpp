/*
 * Builds the community site's HTML pages as strings. Every page goes through Page, which wraps a
 * title and body into a full document without escaping either, so each caller passes any value it
 * did not write itself through EscapeHtml. The logged-out home, the failed log-in page and the
 * broken page share the form from LogInForm; the other test pages build their own forms from the
 * same field names in other arrangements.
 */
#include "CommunityPages.h"

namespace vantrel::service {

std::string CommunityPages::LoggedOutHome() {
    return Page("Vantrel Community", "<h1>Vantrel Community</h1>\n"
                                     "<p>Welcome! Members log in here to reach the forums and the game updates.</p>\n" +
                                         LogInForm());
}

std::string CommunityPages::LoggedInHome(std::string_view member, std::string_view sessionId) {
    // The session id is escaped once and used in the log-out link, where "&amp;" decodes to the
    // "&" that separates logout from sid.
    const std::string sid = EscapeHtml(sessionId);
    return Page("Vantrel Community", "<h1>Vantrel Community</h1>\n<p class=\"greeting\">Welcome back, " +
                                         EscapeHtml(member) +
                                         "!</p>\n"
                                         "<p><a href=\"/whatsnew.php\">What's new</a> | "
                                         "<a href=\"/login.php?logout=true&amp;sid=" +
                                         sid + "\">Log Out</a></p>\n");
}

std::string CommunityPages::LogInFailed() {
    // Uses the same form as the logged-out home, so a retry is submitted exactly like the first
    // attempt.
    return Page("Vantrel Community - Log In",
                "<h1>Log In</h1>\n"
                "<p class=\"error\">The member name and password provided are not valid.</p>\n" +
                    LogInForm());
}

std::string CommunityPages::WhatsNew(std::string_view newestVersion) {
    // Only the newest version comes from the caller and is escaped; the 0.5.0 line is fixed text.
    return Page("What's new in Vantrel", "<h1>What's new in Vantrel</h1>\n<ul>\n<li><b>" + EscapeHtml(newestVersion) +
                                             "</b>: the newest version. Automatic game updates, box-art "
                                             "thumbnails, the Community tab and bug reports.</li>\n"
                                             "<li><b>0.5.0</b>: the first public version.</li>\n</ul>\n");
}

std::string CommunityPages::Register() {
    // None of the field names is "username" or "password", so the program's automatic log-in never
    // fills this form; it posts to /profile.php with mode=register.
    return Page("Vantrel Community - Register",
                "<h1>Register</h1>\n"
                "<p>Membership is free. Choose a member name and a password.</p>\n"
                "<form action=\"/profile.php\" method=\"post\">\n"
                "<input type=\"hidden\" name=\"mode\" value=\"register\">\n"
                "<p><label>Member name: <input type=\"text\" name=\"new_username\"></label></p>\n"
                "<p><label>E-mail address: <input type=\"text\" name=\"email\"></label></p>\n"
                "<p><label>Password: <input type=\"password\" name=\"new_password\"></label></p>\n"
                "<p><label>Confirm password: <input type=\"password\" name=\"new_password_confirm\"></label></p>\n"
                "<p><input type=\"submit\" value=\"Register\"></p>\n"
                "</form>\n");
}

std::string CommunityPages::NotFound() {
    return Page("Page not found", "<h1>Page not found</h1>\n<p>There is no such page on this site. "
                                  "<a href=\"/\">Community home</a></p>\n");
}

std::string CommunityPages::SplitLogInForms() {
    // Each form holds only one of the two fields; the hidden form value, first or second, shows in
    // the service's log which form was submitted.
    return Page("Vantrel Community - Two Forms",
                "<h1>Two forms</h1>\n"
                "<form action=\"/login.php\" method=\"get\">\n"
                "<input type=\"hidden\" name=\"form\" value=\"first\">\n"
                "<p><label>Member: <input type=\"text\" name=\"username\"></label></p>\n"
                "<p><input type=\"submit\" name=\"login\" value=\"Go\"></p>\n"
                "</form>\n"
                "<form action=\"/login.php\" method=\"get\">\n"
                "<input type=\"hidden\" name=\"form\" value=\"second\">\n"
                "<p><label>Password: <input type=\"password\" name=\"password\"></label></p>\n"
                "<p><input type=\"submit\" name=\"login\" value=\"Log In\"></p>\n"
                "</form>\n");
}

std::string CommunityPages::ThreeLogInFields() {
    // Both password inputs share the name "password", so a submission of this form carries that
    // name twice.
    return Page("Vantrel Community - Change Password",
                "<h1>Change your password</h1>\n"
                "<form action=\"/login.php\" method=\"get\">\n"
                "<input type=\"hidden\" name=\"form\" value=\"three\">\n"
                "<p><label>Member: <input type=\"text\" name=\"username\"></label></p>\n"
                "<p><label>Password: <input type=\"password\" name=\"password\"></label></p>\n"
                "<p><label>Again: <input type=\"password\" name=\"password\"></label></p>\n"
                "<p><input type=\"submit\" name=\"login\" value=\"Change\"></p>\n"
                "</form>\n");
}

std::string CommunityPages::Broken(std::string_view part) {
    // Any part other than "document" selects the element case. The document case makes reading
    // document.forms throw; the element case makes assigning to the first "username" element's
    // value throw.
    const std::string breaking =
        part == "document"
            ? "Object.defineProperty(document, \"forms\", { get: function () { throw new Error(\"no forms\"); } });"
            : "Object.defineProperty(document.getElementsByName(\"username\")[0], \"value\", "
              "{ set: function () { throw new Error(\"read-only\"); } });";
    return Page("Vantrel Community - Broken",
                "<h1>A broken page</h1>\n" + LogInForm() + "<script>" + breaking + "</script>\n");
}

std::string CommunityPages::Plain(std::string_view text) {
    // The text is escaped, so it shows as written even when it contains markup.
    return Page("Vantrel Community", "<h1>Vantrel Community</h1>\n<p>" + EscapeHtml(text) + "</p>\n");
}

std::string CommunityPages::EscapeHtml(std::string_view text) {
    std::string escaped;
    // reserve is only a lower bound, because an escaped character grows to as many as six bytes:
    // "Tom & <b>" becomes "Tom &amp; &lt;b&gt;".
    escaped.reserve(text.size());
    for (const char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        // Both quote characters are escaped, so a value may sit inside a double- or single-quoted
        // attribute.
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

std::string CommunityPages::Page(std::string_view title, std::string_view body) {
    // The charset declaration makes browsers read the page as UTF-8.
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + std::string(title) +
           "</title>\n</head>\n<body>\n" + std::string(body) + "</body>\n</html>\n";
}

std::string CommunityPages::LogInForm() {
    // With method get, the member name and password arrive in the query of /login.php; the
    // checkbox adds autologin=ON only when it is ticked.
    return "<form action=\"/login.php\" method=\"get\">\n"
           "<p><label>Member: <input type=\"text\" name=\"username\"></label></p>\n"
           "<p><label>Password: <input type=\"password\" name=\"password\"></label></p>\n"
           "<p><label><input type=\"checkbox\" name=\"autologin\" value=\"ON\"> Log me on automatically</label></p>\n"
           "<p><input type=\"submit\" name=\"login\" value=\"Log In\"></p>\n"
           "</form>\n"
           "<p><a href=\"/profile.php?mode=register\">Register</a> | <a href=\"/whatsnew.php\">What's new</a></p>\n";
}

} // namespace vantrel::service
