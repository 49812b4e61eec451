#pragma once

#include "core/net/CurlTransport.h"
#include "core/settings/MessageTable.h"

#include <string>

namespace vantrel {

// What the user is told when a bug report's upload ends, and that only once per report: the
// first outcome of a request shows its message, later ones only close the window.
class BugReportOutcome {
public:
    // The thank-you for the service's answer: exactly "@" is a plain thank-you, another answer adds
    // " (Code: N)" with its first byte's value, and an empty answer is thanked plainly too.
    static std::string ThankYou(const std::string& answer, const MessageTable& messages);
    // "Your report will not be sent because ..." with the failure's reason.
    static std::string FailureText(CurlTransport::PostFailure failure, const MessageTable& messages);
    static std::string Message(const CurlTransport::PostResult& result, const MessageTable& messages);

    // The message to show for this outcome, or nothing when an earlier outcome was shown already.
    std::optional<std::string> Report(const CurlTransport::PostResult& result, const MessageTable& messages);
    bool Reported() const { return reported_; }

private:
    bool reported_ = false;
};

} // namespace vantrel
