/*
 * Turns the service's membership and version answers into decisions. Each Run method sets the
 * parser's address, fetches it and passes the fetch result and the parser's full text to the
 * matching Interpret method. That method cleans the text with CleanAnswer and reads it. The
 * Interpret methods take no parser, so any text can be handed to them directly.
 */
#include "core/net/MembershipCheck.h"

#include "core/support/TextRules.h"

namespace vantrel {

std::string MembershipCheck::CleanAnswer(std::string_view fullText) {
    std::string text;
    text.reserve(fullText.size());
    for (std::size_t i = 0; i < fullText.size(); ++i) {
        // Only a CR directly followed by an LF is dropped, together with that LF; a lone CR or a
        // lone LF is kept here.
        if (fullText[i] == '\r' && i + 1 < fullText.size() && fullText[i + 1] == '\n') {
            ++i;
            continue;
        }
        text += fullText[i];
    }
    return std::string(Trim(text));
}

MembershipCheck::StartupResult MembershipCheck::InterpretStartup(bool fetched, std::string_view fullText) {
    StartupResult result;
    if (!fetched)
        return result;
    result.reached = true;
    result.lastAnswer = CleanAnswer(fullText);
    // The "!" is looked for before the number is read, so "!2" gives newVersion, loggedIn and
    // donor.
    if (result.lastAnswer.starts_with('!')) {
        result.newVersion = true;
        result.lastAnswer.erase(0, 1);
    }
    // With 0 as the fallback: "1" gives loggedIn only, "2" gives loggedIn and donor, and "3" gives
    // loggedIn without donor.
    const int level = ParseInt(result.lastAnswer, 0);
    result.loggedIn = level >= 1;
    result.donor = level == 2;
    return result;
}

bool MembershipCheck::InterpretVersionCheck(bool fetched, std::string_view fullText) {
    return fetched && CleanAnswer(fullText).starts_with('!');
}

MembershipCheck::LogInResult MembershipCheck::InterpretLogIn(bool fetched, std::string_view fullText) {
    // An unreached service leaves lastAnswer empty and gives the unreachable notice instead of the
    // rejected one.
    if (!fetched)
        return LogInResult{false, {}, kUnreachableMessage};
    LogInResult result{false, CleanAnswer(fullText), {}};
    // Unlike the start-up check, a leading "!" is not removed before the number is read.
    result.accepted = ParseInt(result.lastAnswer, 0) > 0;
    if (!result.accepted)
        result.message = kRejectedMessage;
    return result;
}

MembershipCheck::StartupResult MembershipCheck::RunStartup(TKeelWebParser& parser, const ServiceEndpoints& endpoints,
                                                           std::string_view member, std::string_view password) {
    // Fetch clears the parser's full text first, so after a failed fetch FullText is empty.
    parser._URL = endpoints.ClientCheck(member, password);
    const bool fetched = parser.Fetch();
    return InterpretStartup(fetched, parser.FullText());
}

MembershipCheck::VersionResult MembershipCheck::RunVersionCheck(TKeelWebParser& parser,
                                                                const ServiceEndpoints& endpoints) {
    parser._URL = endpoints.VersionCheck();
    const bool fetched = parser.Fetch();
    return VersionResult{fetched, InterpretVersionCheck(fetched, parser.FullText())};
}

MembershipCheck::LogInResult MembershipCheck::RunLogIn(TKeelWebParser& parser, const ServiceEndpoints& endpoints,
                                                       std::string_view member, std::string_view password) {
    parser._URL = endpoints.LogInCheck(member, password);
    const bool fetched = parser.Fetch();
    return InterpretLogIn(fetched, parser.FullText());
}

} // namespace vantrel
