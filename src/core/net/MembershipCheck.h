#pragma once

#include "core/net/ServiceEndpoints.h"
#include "core/net/TKeelWebParser.h"

#include <string>
#include <string_view>

namespace vantrel {

// What the service's membership answers mean. The answer is the fetched text with every CR LF
// pair removed and trimmed; a leading "!" announces a newer program version; the rest, read as
// an integer, is 1 or more for a logged-in member and exactly 2 for a donor.
class MembershipCheck {
public:
    struct StartupResult {
        bool reached = false;
        bool newVersion = false;
        // The answer without its "!"; empty when the service was not reached.
        std::string lastAnswer;
        bool loggedIn = false;
        bool donor = false;
    };

    struct VersionResult {
        bool reached = false;
        bool newVersion = false;
    };

    struct LogInResult {
        bool accepted = false;
        std::string lastAnswer;
        // The notice to show when the log-in was not accepted.
        std::string message;
    };

    static constexpr char kUnreachableMessage[] =
        "Oops! The Vantrel site was not reachable. Please try again a few minutes later.";
    static constexpr char kRejectedMessage[] =
        "Sorry, the member name and password provided does not appear to be valid.";

    // The fetched text as the decisions read it: CR LF pairs removed, then trimmed.
    static std::string CleanAnswer(std::string_view fullText);

    // Start-up with stored credentials: the membership and version check.
    static StartupResult InterpretStartup(bool fetched, std::string_view fullText);
    // Start-up without credentials: only whether a newer version exists.
    static bool InterpretVersionCheck(bool fetched, std::string_view fullText);
    // The Log In window's check: accepted when the answer is above 0.
    static LogInResult InterpretLogIn(bool fetched, std::string_view fullText);

    // The same decisions with the request made through the parser.
    static StartupResult RunStartup(TKeelWebParser& parser, const ServiceEndpoints& endpoints, std::string_view member,
                                    std::string_view password);
    static VersionResult RunVersionCheck(TKeelWebParser& parser, const ServiceEndpoints& endpoints);
    static LogInResult RunLogIn(TKeelWebParser& parser, const ServiceEndpoints& endpoints, std::string_view member,
                                std::string_view password);
};

} // namespace vantrel
