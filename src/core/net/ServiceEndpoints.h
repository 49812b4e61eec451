#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The addresses of the web service, built on its base address. Every value put into an address is
// percent-encoded, so a name or password is received exactly as typed and can never change the
// address itself.
class ServiceEndpoints {
public:
    explicit ServiceEndpoints(std::string baseUrl);

    const std::string& BaseUrl() const { return baseUrl_; }

    // Membership check with the program version, as at start-up.
    std::string ClientCheck(std::string_view member, std::string_view password) const;
    // Version check alone, for a start without stored credentials.
    std::string VersionCheck() const;
    // Membership check of the Log In window, without the version.
    std::string LogInCheck(std::string_view member, std::string_view password) const;
    std::string WhatsNew() const;
    std::string UpdateIndex() const;
    std::string GetUpdate(std::string_view updateNumber) const;
    std::string UpdateFile(std::string_view id) const;
    // side is "front" or "back".
    std::string Thumbnail(std::string_view side, std::string_view id) const;
    std::string Register() const;
    std::string CommunityLogIn(std::string_view member, std::string_view password) const;
    std::string Home() const;
    std::string LogOut(std::string_view sessionId) const;
    std::string BugReport(std::string_view member, std::string_view errorClass) const;

    // RFC 3986 percent-encoding of everything but unreserved characters.
    static std::string Encode(std::string_view value);

private:
    std::string Download(std::string_view relative) const;

    std::string baseUrl_;
};

} // namespace vantrel
