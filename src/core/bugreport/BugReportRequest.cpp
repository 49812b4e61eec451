/*
 * Assembles the pieces of a bug-report upload: the address, the user agent, the multipart
 * boundary, the content type, the report text and the body that wraps it. The caller makes one
 * boundary from a date and time and passes that same boundary to both ContentType and Body. The
 * body carries ReportText's output as its only part.
 */
#include "core/bugreport/BugReportRequest.h"

#include "core/net/TKeelWebParser.h"
#include "core/settings/Version.h"

#include <algorithm>
#include <cstdint>
#include <nettle/base64.h>

namespace vantrel {
namespace {

std::string Base64(std::string_view bytes) {
    // The buffer has the exact encoded length for that many bytes, padding included; the raw
    // encoder writes no terminator.
    std::string encoded(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(encoded.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return encoded;
}

} // namespace

std::string BugReportRequest::Address(const ServiceEndpoints& endpoints, std::string_view member,
                                      std::string_view exceptionClass) {
    std::string errorClass(exceptionClass);
    // Every space is removed, so "Out Of Memory" becomes "OutOfMemory"; a class made only of
    // spaces ends up empty and is sent as "Unknown".
    std::erase(errorClass, ' ');
    return endpoints.BugReport(member, errorClass.empty() ? "Unknown" : errorClass);
}

std::string BugReportRequest::UserAgent() {
    return "Vantrel " + std::string(kProgramVersion);
}

std::string BugReportRequest::Boundary(std::string_view dateTime) {
    return "---HTTP-DATA-BOUNDARY-0-" + Base64(dateTime) + "---";
}

std::string BugReportRequest::ContentType(std::string_view boundary) {
    return "multipart/form-data, boundary=" + std::string(boundary);
}

std::string BugReportRequest::ReportText(std::string_view report, std::string_view details) {
    // Both parts get the same line-break adjustment; the CR LF pair after the report, plus the one
    // ending its last line, forms the empty line.
    return TKeelWebParser::AdjustLineBreaks(report) + "\r\n\r\n" + TKeelWebParser::AdjustLineBreaks(details);
}

std::string BugReportRequest::Body(std::string_view boundary, std::string_view reportText) {
    std::string body;
    // The opening delimiter, the part's headers, an empty line, the text, then the closing
    // delimiter, which carries a trailing "--".
    body += "--" + std::string(boundary) + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + std::string(kFieldName) + "\"; filename=\"" +
            std::string(kFileName) + "\"\r\n";
    body += "Content-Type: " + std::string(kContentType) + "\r\n";
    body += "\r\n";
    body += reportText;
    // This CR LF belongs to the closing delimiter, not to the report text.
    body += "\r\n";
    body += "--" + std::string(boundary) + "--\r\n";
    return body;
}

} // namespace vantrel
