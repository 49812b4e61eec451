/*
 * Serves the program's HTTP endpoints over one httplib server: the constructor configures it and
 * registers every route, Bind claims the address, and Run serves until Stop is called from another
 * thread, so Bind must come before Run. Downloads go through PublicationRoot, update-number
 * look-ups through UpdateNumberIndex, membership checks through MemberList, community pages
 * through CommunityPages with sessions kept in SessionTable, and bug reports through
 * BugReportStore when a reports folder was given. The UpdateNumberIndex member reads all published
 * files while the object is being constructed.
 */
#include "WebService.h"

#include "CommunityPages.h"
#include "ProgramVersion.h"
#include "core/net/ServiceEndpoints.h"
#include "core/support/FileIo.h"

#include <charconv>
#include <iostream>
#include <sys/socket.h>

namespace vantrel::service {
namespace {

constexpr char kPlainText[] = "text/plain; charset=utf-8";
constexpr char kHtml[] = "text/html; charset=utf-8";
constexpr char kSessionCookie[] = "sid";
// A year: "autologin" asks the browser to keep the session beyond its own run.
constexpr char kAutoLoginLifetime[] = "; Max-Age=31536000";

constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kPayloadTooLarge = 413;
constexpr int kInternalError = 500;
constexpr int kUnavailable = 503;

void PlainText(httplib::Response& response, const std::string& text, int status = 200) {
    response.status = status;
    response.set_content(text, kPlainText);
}

void Html(httplib::Response& response, const std::string& page, int status = 200) {
    response.status = status;
    response.set_content(page, kHtml);
}

// Replaces the library's default SO_REUSEPORT, which would let a second service share the port and
// receive part of the requests; SO_REUSEADDR only lets a restart bind while old connections linger.
void AllowQuickRestart(socket_t socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The value of one cookie in a Cookie header ("a=1; sid=..."), empty when absent.
std::string CookieValue(std::string_view header, std::string_view name) {
    // Walks the header one ";"-separated cookie at a time: for "a=1; sid=ab" and the name "sid"
    // the second cookie gives "ab". The '=' test keeps "sidx=1" from matching "sid", and the first
    // matching cookie wins.
    while (!header.empty()) {
        const size_t end = header.find(';');
        std::string_view cookie = header.substr(0, end);
        // Without a further ';' the last cookie takes the rest of the header, which ends the loop.
        header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
        while (cookie.starts_with(' '))
            cookie.remove_prefix(1);
        if (cookie.starts_with(name) && cookie.substr(name.size()).starts_with('='))
            return std::string(cookie.substr(name.size() + 1));
    }
    return {};
}

std::optional<std::uint16_t> ParseUpdateNumber(const std::string& text) {
    std::uint16_t number = 0;
    // Into an unsigned 16-bit number: "70000" is out of range and "-1" is not a number, so both
    // give nothing, and so does trailing text such as "12a".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

BugReportStore::Report ReportOf(const httplib::Request& request) {
    // The message fields m, t and v are read as parameters, and every uploaded part is copied with
    // its name, file name, type and content.
    BugReportStore::Report report{
        request.get_param_value("m"), request.get_param_value("t"), request.get_param_value("v"), {}};
    for (const auto& field : request.files) {
        const httplib::MultipartFormData& part = field.second;
        report.parts.push_back(BugReportStore::Part{part.name, part.filename, part.content_type, part.content});
    }
    return report;
}

} // namespace

WebService::WebService(Setup setup)
    : root_(std::move(setup.root))
    , members_(std::move(setup.members))
    , newestVersion_(std::move(setup.newestVersion))
    , updateNumbers_(root_.DataFolder()) {
    // Without a reports folder reports_ stays empty and BugReport answers 503.
    if (setup.reportsFolder)
        reports_.emplace(*setup.reportsFolder);
    server_.set_payload_max_length(kMaxRequestBody);
    // A response leaves in two writes (head, then body); without this, the body waits for the
    // client's delayed acknowledgement of the head: 28 ms a request on a kept-alive connection here.
    server_.set_tcp_nodelay(true);
    server_.set_socket_options(AllowQuickRestart);
    // An update asks for a file or two a game over one kept connection, as a web server in front of
    // the real service allows; the library's default closes it after five requests.
    server_.set_keep_alive_max_count(kRequestsPerConnection);
    // The path only: a query may carry a password.
    server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::cerr << request.method + ' ' + request.path + ' ' + std::to_string(response.status) + '\n';
    });
    AddRoutes();
}

void WebService::AddRoutes() {
    using httplib::Request;
    using httplib::Response;
    server_.Get("/dl/dl.php", [this](const Request& request, Response& response) { Download(request, response); });
    server_.Get("/getupdate.php",
                [this](const Request& request, Response& response) { GameIdForUpdate(request, response); });
    server_.Get("/client.php", [this](const Request& request, Response& response) { Membership(request, response); });
    server_.Get("/whatsnew.php", [this](const Request&, Response& response) {
        Html(response, CommunityPages::WhatsNew(newestVersion_));
    });
    server_.Get("/profile.php", [](const Request& request, Response& response) {
        if (request.get_param_value("mode") == "register")
            Html(response, CommunityPages::Register());
        else
            Html(response, CommunityPages::NotFound(), kNotFound);
    });
    server_.Get("/", [this](const Request& request, Response& response) { Home(request, response); });
    server_.Get("/login.php", [this](const Request& request, Response& response) { LogIn(request, response); });
    server_.Get("/test/split.php",
                [](const Request&, Response& response) { Html(response, CommunityPages::SplitLogInForms()); });
    server_.Get("/test/three.php",
                [](const Request&, Response& response) { Html(response, CommunityPages::ThreeLogInFields()); });
    server_.Get("/test/broken.php", [](const Request& request, Response& response) {
        Html(response, CommunityPages::Broken(request.get_param_value("part")));
    });
    server_.Get("/test/plain.php", [](const Request&, Response& response) {
        Html(response, CommunityPages::Plain("A page without forms."));
    });
    server_.Get("/test/cookie.php", [](const Request& request, Response& response) {
        response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + request.get_param_value("value") +
                                              "; Path=/; SameSite=Lax");
        Html(response, CommunityPages::Plain("The session cookie was set."));
    });
    server_.Post("/bugreport.php",
                 [this](const Request& request, Response& response) { BugReport(request, response); });
    // Wrapped as HandlerWithResponse so that Error can say whether it wrote the answer itself.
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const Request& request, Response& response) { return Error(request, response); }));
}

std::expected<int, std::string> WebService::Bind(const std::string& host, int port) {
    // Port 0 lets the library pick a free port and report it, or -1 on failure; for a fixed port,
    // success is reported by returning that same port.
    const int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
    if (bound < 0)
        return std::unexpected("cannot listen on " + host + ":" + std::to_string(port));
    return bound;
}

bool WebService::Run() {
    // Blocks while serving requests, until Stop is called from another thread.
    return server_.listen_after_bind();
}

void WebService::Stop() {
    server_.stop();
}

void WebService::Download(const httplib::Request& request, httplib::Response& response) const {
    const auto file = root_.Resolve(request.get_param_value("p"));
    // Refusals keep status 200; only the body text says which refusal it was.
    if (!file) {
        const bool invalid = file.error() == PublicationRoot::Refusal::InvalidFileName;
        PlainText(response, invalid ? "Invalid File Name." : "File Not Found.");
        return;
    }
    const auto bytes = ReadWholeFile(*file);
    // A file that resolved but cannot be read is answered as not found, also with status 200.
    if (!bytes) {
        PlainText(response, "File Not Found.");
        return;
    }
    response.set_content(*bytes, "application/octet-stream");
}

void WebService::GameIdForUpdate(const httplib::Request& request, httplib::Response& response) {
    const auto number = ParseUpdateNumber(request.get_param_value("upd"));
    // A number that does not parse and a number no game carries both get an empty body.
    PlainText(response, number ? updateNumbers_.GameIdFor(*number) : std::string());
}

// "!" first when the caller's version is older than the newest, then the member level (0 = none).
void WebService::Membership(const httplib::Request& request, httplib::Response& response) const {
    const std::string version = request.get_param_value("v");
    // Example: a client that sends an older v along with a level-2 member's name and password gets
    // "!2"; a missing v never adds the "!".
    std::string answer = !version.empty() && ProgramVersion::IsOlder(version, newestVersion_) ? "!" : "";
    answer += std::to_string(members_.Level(request.get_param_value("username"), request.get_param_value("password")));
    PlainText(response, answer);
}

void WebService::Home(const httplib::Request& request, httplib::Response& response) const {
    std::string sessionId;
    const auto member = SessionMember(request, sessionId);
    Html(response, member ? CommunityPages::LoggedInHome(*member, sessionId) : CommunityPages::LoggedOutHome());
}

void WebService::LogIn(const httplib::Request& request, httplib::Response& response) {
    // Log-out takes precedence over any credentials in the same request.
    if (request.get_param_value("logout") == "true") {
        LogOut(request, response);
        return;
    }
    // With neither field present the request is a plain page view, so nothing is logged as a
    // log-in.
    if (!request.has_param("username") && !request.has_param("password")) {
        Html(response, CommunityPages::LoggedOutHome());
        return;
    }
    const std::string member = request.get_param_value("username");
    // A password without a username is refused and logged as refused.
    const bool accepted = request.has_param("username") &&
                          members_.Level(member, request.get_param_value("password")) != MemberList::kNotAMember;
    LogLogIn(request, accepted);
    if (!accepted) {
        Html(response, CommunityPages::LogInFailed());
        return;
    }
    const std::string sessionId = sessions_.Begin(member);
    // Readable by the page's scripts (no HttpOnly): the program takes the id from the cookie when
    // the address lacks it.
    std::string cookie = std::string(kSessionCookie) + "=" + sessionId + "; Path=/; SameSite=Lax";
    if (request.get_param_value("autologin") == "ON")
        cookie += kAutoLoginLifetime;
    response.set_header("Set-Cookie", cookie);
    // The id goes both in the cookie and in the redirect's address, since SessionMember looks for
    // it in either place.
    response.set_redirect("/?sid=" + sessionId);
}

// One line for each log-in the site receives, for the tests of the program's automatic log-in: the
// form it came from and the member name, never the password.
void WebService::LogLogIn(const httplib::Request& request, bool accepted) {
    const std::string form = request.has_param("form") ? request.get_param_value("form") : "-";
    const std::string member =
        request.has_param("username") ? ServiceEndpoints::Encode(request.get_param_value("username")) : "-";
    std::cerr << "log-in: form=" + ServiceEndpoints::Encode(form) + " username=" + member +
                     (accepted ? " accepted\n" : " refused\n");
}

void WebService::LogOut(const httplib::Request& request, httplib::Response& response) {
    std::string sessionId = request.get_param_value("sid");
    // An id in the address wins; the cookie is read only when the address has none.
    const bool byAddress = !sessionId.empty();
    if (!byAddress)
        sessionId = CookieValue(request.get_header_value("Cookie"), kSessionCookie);
    // Looked up only for the log line; End on an unknown or empty id erases nothing.
    const bool ended = sessions_.MemberOf(sessionId).has_value();
    sessions_.End(sessionId);
    std::cerr << std::string("log-out: ") + (byAddress ? "by address" : "by cookie") +
                     (ended ? ", session ended\n" : ", no such session\n");
    // The cookie is cleared with Max-Age=0 even when no session matched, so the browser drops a
    // stale id.
    response.set_header("Set-Cookie", std::string(kSessionCookie) + "=; Path=/; Max-Age=0; SameSite=Lax");
    response.set_redirect("/");
}

void WebService::BugReport(const httplib::Request& request, httplib::Response& response) {
    // 503 when no reports folder is set, 400 when the body is not multipart, 500 with the reason
    // only in the log when storing fails, and "@" on success.
    if (!reports_) {
        PlainText(response, "Bug reports are not accepted here.", kUnavailable);
        return;
    }
    if (!request.is_multipart_form_data()) {
        PlainText(response, "A bug report must be sent as multipart/form-data.", kBadRequest);
        return;
    }
    const auto stored = reports_->Store(ReportOf(request));
    if (!stored) {
        std::cerr << "vantrel-service: " + stored.error() + '\n';
        PlainText(response, "The bug report could not be stored.", kInternalError);
        return;
    }
    PlainText(response, "@");
}

httplib::Server::HandlerResponse WebService::Error(const httplib::Request&, httplib::Response& response) const {
    // A handler that already wrote a body keeps it; only empty 413 and 404 answers get this
    // service's own text or page, and any other status is left to the library.
    if (!response.body.empty())
        return httplib::Server::HandlerResponse::Unhandled;
    if (response.status == kPayloadTooLarge)
        PlainText(response, "The request is too large.", kPayloadTooLarge);
    else if (response.status == kNotFound)
        Html(response, CommunityPages::NotFound(), kNotFound);
    else
        return httplib::Server::HandlerResponse::Unhandled;
    return httplib::Server::HandlerResponse::Handled;
}

std::optional<std::string> WebService::SessionMember(const httplib::Request& request, std::string& sessionId) const {
    // The address's sid is tried before the cookie, so a stale id in the address still falls back
    // to a live cookie. An empty candidate never matches, since every id has 32 digits.
    for (const std::string& candidate :
         {request.get_param_value("sid"), CookieValue(request.get_header_value("Cookie"), kSessionCookie)}) {
        if (auto member = sessions_.MemberOf(candidate)) {
            sessionId = candidate;
            return member;
        }
    }
    return std::nullopt;
}

} // namespace vantrel::service
