/*
 * Builds the texts the automatic log-in needs: a script call that fills and submits the log-in
 * form, the session id taken from an address or a cookie, and the log-in address with its password
 * values masked. All functions are static and keep no state, and FormScript relies on
 * JavaScriptString so that the member name and password stay data inside the script.
 */
#include "core/community/CommunityLogIn.h"

#include <cstdio>

namespace vantrel {
namespace {

// Matched only at the very start of a query pair and in this exact case, so a pair such as
// "Password=x" or "xpassword=x" is kept as it stands.
constexpr std::string_view kPasswordKey = "password=";
constexpr std::string_view kHiddenPassword = "********";

// The pass over the forms. The document-level reads sit outside the try block on purpose: their
// failure is not a quirk of one element but a broken page, and is reported as a failed script.
constexpr std::string_view kFormPass = R"JS((function (member, password, submitAllowed) {
    var result = { filled: 0, submitted: false, clicked: false, failed: false, cookie: "" };
    var forms = document.forms;
    var formCount = forms.length;
    result.cookie = String(document.cookie);
    for (var f = 0; f < formCount; ++f) {
        var elements = forms[f].elements;
        var elementCount = elements.length;
        try {
            for (var e = 0; e < elementCount; ++e) {
                var element = elements[e];
                if (element.name === "username") {
                    element.value = member;
                    result.filled += 1;
                } else if (element.name === "password") {
                    element.value = password;
                    result.filled += 1;
                }
            }
            if (submitAllowed && result.filled === 2) {
                result.submitted = true;
                for (var s = 0; s < elementCount; ++s) {
                    var candidate = elements[s];
                    if (candidate.tagName === "INPUT" && candidate.type === "submit") {
                        candidate.click();
                        result.clicked = true;
                        break;
                    }
                }
                break;
            }
        } catch (error) {
            result.failed = true;
            break;
        }
    }
    return result;
}))JS";

void AppendEscaped(std::string& out, unsigned char character) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", character);
    out += escaped;
}

} // namespace

std::string CommunityLogIn::JavaScriptString(std::string_view text) {
    std::string literal = "\"";
    literal.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto character = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 end a line in older script engines, inside a string too.
        if (character == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // The test i + 2 < size makes sure both trailing bytes exist, so an E2 80 cut off at
            // the end is copied as it stands; i then skips the two bytes already written.
            literal += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (character == '"' || character == '\\') {
            literal += '\\';
            literal += static_cast<char>(character);
        } else if (character < 0x20 || character == 0x7F || character == '<' || character == '>') {
            // "<" and ">" too, so that the literal could never close a script element around it.
            AppendEscaped(literal, character);
        } else {
            literal += static_cast<char>(character);
        }
    }
    return literal + '"';
}

std::string CommunityLogIn::FormScript(std::string_view member, std::string_view password, bool submitAllowed) {
    // kFormPass is a parenthesised function expression, so appending an argument list calls it at
    // once: for member m, password p and submitting allowed, the text ends in ("m", "p", true).
    return std::string(kFormPass) + "(" + JavaScriptString(member) + ", " + JavaScriptString(password) + ", " +
           (submitAllowed ? "true" : "false") + ")";
}

std::optional<std::string> CommunityLogIn::SessionIdIn(std::string_view text) {
    // Only the first marker counts, and the 32 characters after it are taken without checking what
    // they are: a marker followed by 40 characters yields the first 32 of them.
    const size_t marker = text.find(kSessionMarker);
    if (marker == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(marker + kSessionMarker.size());
    if (rest.size() < kSessionIdLength)
        return std::nullopt;
    return std::string(rest.substr(0, kSessionIdLength));
}

std::optional<std::string> CommunityLogIn::SessionIdFrom(std::string_view address, std::string_view cookie) {
    if (auto fromAddress = SessionIdIn(address))
        return fromAddress;
    return SessionIdIn(cookie);
}

std::string CommunityLogIn::WithoutPassword(std::string_view address) {
    const size_t query = address.find('?');
    if (query == std::string_view::npos)
        return std::string(address);
    // The query runs from the first "?" to the first "#" after it, or to the end; an address
    // without "?" comes back unchanged, and the fragment is copied unmasked.
    const size_t fragment = address.find('#', query);
    const size_t queryEnd = fragment == std::string_view::npos ? address.size() : fragment;
    std::string shown(address.substr(0, query + 1));
    size_t start = query + 1;
    // With <=, an empty last pair is still handled. Tracing "a?x=1&password=s#f": "x=1" is kept
    // with an "&" after it, "password=s" becomes "password=********" with no "&" because it
    // reaches queryEnd, and then "#f" is appended.
    while (start <= queryEnd) {
        size_t end = address.find('&', start);
        // An "&" beyond queryEnd lies in the fragment, so the pair is cut at queryEnd instead.
        if (end == std::string_view::npos || end > queryEnd)
            end = queryEnd;
        const std::string_view pair = address.substr(start, end - start);
        shown += pair.starts_with(kPasswordKey) ? std::string(kPasswordKey) + std::string(kHiddenPassword)
                                                : std::string(pair);
        if (end < queryEnd)
            shown += '&';
        start = end + 1;
    }
    shown += address.substr(queryEnd);
    return shown;
}

} // namespace vantrel
