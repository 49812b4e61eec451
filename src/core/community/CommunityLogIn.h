#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The rules of the automatic log-in on the community pages that need no browser: the script that
// fills and submits the site's log-in form, the session id read from an address or a cookie, and
// the log-in address as it may be shown.
class CommunityLogIn {
public:
    static constexpr std::string_view kSessionMarker = "sid=";
    static constexpr size_t kSessionIdLength = 32;

    // One page-wide pass over the document's forms, in document order: every element named
    // "username" gets the member name and every one named "password" the password, counted over
    // the whole page. When `submitAllowed` and the count is exactly 2 after a form, that form's
    // first submit input is clicked and no further form is looked at. The script's value is an
    // object {filled, submitted, clicked, failed, cookie}: `submitted` tells that the submit was
    // attempted (with or without a button), `failed` that reading, writing or clicking an element
    // failed, which ends the pass where it happened. Reading the document, its forms or its cookie
    // is not caught, so such a failure fails the whole script.
    static std::string FormScript(std::string_view member, std::string_view password, bool submitAllowed);

    // The 32 characters that follow the first "sid=" in the text; none when there is no marker or
    // fewer than 32 characters follow it.
    static std::optional<std::string> SessionIdIn(std::string_view text);
    // The session id from the address, else from the cookie text.
    static std::optional<std::string> SessionIdFrom(std::string_view address, std::string_view cookie);

    // The address with the value of every "password" query key replaced by asterisks, for the
    // address box: the log-in address carries the member's password.
    static std::string WithoutPassword(std::string_view address);

    // The text as a JavaScript string literal, quotes included: whatever it holds stays data.
    static std::string JavaScriptString(std::string_view text);
};

} // namespace vantrel
