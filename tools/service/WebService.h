#pragma once

#include "BugReportStore.h"
#include "MemberList.h"
#include "PublicationRoot.h"
#include "SessionTable.h"
#include "UpdateNumberIndex.h"

#include <expected>
#include <httplib.h>
#include <optional>
#include <string>

namespace vantrel::service {

// The web service the program talks to: downloads of the published files, update-number look-ups,
// the membership check, the community pages and bug reports, on loopback only.
class WebService {
public:
    // Request bodies (bug reports) larger than this are refused.
    static constexpr size_t kMaxRequestBody = size_t{1} << 20;
    static constexpr size_t kRequestsPerConnection = 1000;

    struct Setup {
        PublicationRoot root;
        MemberList members;
        std::optional<std::filesystem::path> reportsFolder;
        std::string newestVersion;
    };

    explicit WebService(Setup setup);

    // Binds the loopback address on the port (0 = any free port) and returns the port bound.
    std::expected<int, std::string> Bind(const std::string& host, int port);
    // Serves until Stop; false when the server failed.
    bool Run();
    void Stop();

    size_t PublishedGameCount() { return updateNumbers_.GameCount(); }

private:
    void AddRoutes();
    void Download(const httplib::Request& request, httplib::Response& response) const;
    void GameIdForUpdate(const httplib::Request& request, httplib::Response& response);
    void Membership(const httplib::Request& request, httplib::Response& response) const;
    void Home(const httplib::Request& request, httplib::Response& response) const;
    void LogIn(const httplib::Request& request, httplib::Response& response);
    void LogLogIn(const httplib::Request& request, bool accepted);
    void LogOut(const httplib::Request& request, httplib::Response& response);
    void BugReport(const httplib::Request& request, httplib::Response& response);
    httplib::Server::HandlerResponse Error(const httplib::Request& request, httplib::Response& response) const;

    // The member of the session named in the address, else in the cookie.
    std::optional<std::string> SessionMember(const httplib::Request& request, std::string& sessionId) const;

    PublicationRoot root_;
    MemberList members_;
    std::optional<BugReportStore> reports_;
    std::string newestVersion_;
    UpdateNumberIndex updateNumbers_;
    SessionTable sessions_;
    httplib::Server server_;
};

} // namespace vantrel::service
