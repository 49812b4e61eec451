/*
 * Turns the result of a bug-report upload into the user's text: a thank-you built from the
 * service's answer, or an error naming the failure's reason. The static helpers keep no state;
 * only Report changes reported_, so just the first outcome gets its text.
 */
#include "core/bugreport/BugReportOutcome.h"

namespace vantrel {
namespace {

const char* ReasonKey(CurlTransport::PostFailure failure) {
    switch (failure) {
    case CurlTransport::PostFailure::NoRoute:
        return "STR_BUGREPORT_ERROR_NOROUTE";
    case CurlTransport::PostFailure::Aborted:
        return "STR_BUGREPORT_ERROR_ABORTED";
    case CurlTransport::PostFailure::ConnectionLost:
        return "STR_BUGREPORT_ERROR_CONNECTION_LOST";
    case CurlTransport::PostFailure::HttpError:
        // An HTTP error has no reason text of its own and shares the unknown one.
        return "STR_BUGREPORT_ERROR_UNKNOWN";
    case CurlTransport::PostFailure::Interrupted:
        return "STR_BUGREPORT_ERROR_INTERRUPTION";
    case CurlTransport::PostFailure::Technical:
        // Technical falls through to the final return, which also covers any value outside the
        // enumeration.
        break;
    }
    return "STR_BUGREPORT_ERROR_TECHNICAL";
}

} // namespace

std::string BugReportOutcome::ThankYou(const std::string& answer, const MessageTable& messages) {
    std::string text = messages.Text("STR_BUGREPORT_THANKYOU");
    if (answer.empty() || answer == "@")
        return text;
    // The cast keeps bytes above 127 positive; an answer starting with "A" gives " (Code: 65)".
    return text + " (Code: " + std::to_string(static_cast<unsigned char>(answer.front())) + ")";
}

std::string BugReportOutcome::FailureText(CurlTransport::PostFailure failure, const MessageTable& messages) {
    // The reason text fills the error template's first argument.
    return FormatMessage(messages.Text("STR_BUGREPORT_ERROR"), {messages.Text(ReasonKey(failure))});
}

std::string BugReportOutcome::Message(const CurlTransport::PostResult& result, const MessageTable& messages) {
    return result.failure ? FailureText(*result.failure, messages) : ThankYou(result.body, messages);
}

std::optional<std::string> BugReportOutcome::Report(const CurlTransport::PostResult& result,
                                                    const MessageTable& messages) {
    if (reported_)
        return std::nullopt;
    // Once set, every later call returns nothing, whatever its result.
    reported_ = true;
    return Message(result, messages);
}

} // namespace vantrel
