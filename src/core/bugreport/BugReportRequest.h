#pragma once

#include "core/net/ServiceEndpoints.h"

#include <string>
#include <string_view>

namespace vantrel {

// The upload of a bug report: one POST of a multipart form with a single part, the file
// "bugreport.txt" of the field "image", to "/bugreport.php" with the member, the exception class
// and the program version in the address.
class BugReportRequest {
public:
    static constexpr char kFieldName[] = "image";
    static constexpr char kFileName[] = "bugreport.txt";
    static constexpr char kContentType[] = "text/plain";

    // "Unregisted" stands for no member; the class is sent without spaces, "Unknown" when empty.
    static std::string Address(const ServiceEndpoints& endpoints, std::string_view member,
                               std::string_view exceptionClass);
    static std::string UserAgent();
    // "---HTTP-DATA-BOUNDARY-0-" + the date and time, Base64-encoded, + "---".
    static std::string Boundary(std::string_view dateTime);
    // The header line's value; the service expects the comma before "boundary".
    static std::string ContentType(std::string_view boundary);
    // The report, an empty line and the user's details, every line ending in CR LF.
    static std::string ReportText(std::string_view report, std::string_view details);
    static std::string Body(std::string_view boundary, std::string_view reportText);
};

} // namespace vantrel
