// vantrel-service: a stand-in for the maker's web service on loopback, for tests and the demo.
// Exit codes: 0 stopped by SIGTERM or SIGINT, 1 failed, 2 bad arguments.

#include "ServiceOptions.h"
#include "ShutdownSignals.h"
#include "WebService.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using vantrel::service::BugReportStore;
using vantrel::service::MemberList;
using vantrel::service::PublicationRoot;
using vantrel::service::ServiceOptions;
using vantrel::service::WebService;

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// Opens the publication root, then the member list (an empty one when no file is given), then
// checks the reports folder; the first failure's message is returned and nothing later is tried.
std::expected<WebService::Setup, std::string> LoadSetup(const ServiceOptions& options) {
    auto root = PublicationRoot::Open(options.root);
    if (!root)
        return std::unexpected(root.error());
    auto members = options.members ? MemberList::Load(*options.members) : MemberList();
    if (!members)
        return std::unexpected(members.error());
    if (options.reports) {
        // A temporary store runs Prepare only to surface folder errors before binding; Setup
        // carries just the path.
        if (const auto prepared = BugReportStore(*options.reports).Prepare(); !prepared)
            return std::unexpected(prepared.error());
    }
    return WebService::Setup{std::move(*root), std::move(*members), options.reports, options.newestVersion};
}

int Serve(const ServiceOptions& options) {
    // Before any thread starts, so that every thread inherits the blocked signals.
    vantrel::service::ShutdownSignals signals;
    auto setup = LoadSetup(options);
    if (!setup) {
        std::cerr << "vantrel-service: " << setup.error() << '\n';
        return kFailure;
    }
    // Read before the move on the next line, since setup's members are moved-from afterwards.
    const size_t memberCount = setup->members.Size();
    WebService service(std::move(*setup));
    const auto port = service.Bind(options.host, options.port);
    if (!port) {
        std::cerr << "vantrel-service: " << port.error() << '\n';
        return kFailure;
    }
    std::cerr << "vantrel-service: " << service.PublishedGameCount() << " published games, " << memberCount
              << " members\n";
    // std::endl flushes, so a reader of stdout sees the actually bound port at once, which matters
    // when port 0 was requested.
    std::cout << "vantrel-service listening on http://" << options.host << ':' << *port << std::endl;
    // Installed only after a successful Bind, so SIGTERM or SIGINT calls Stop, which ends Run
    // below.
    signals.Watch([&service] { service.Stop(); });
    const bool served = service.Run();
    signals.Finished();
    return served ? kSuccess : kFailure;
}

} // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = ServiceOptions::Parse(arguments);
    if (!options) {
        std::cerr << "vantrel-service: " << options.error() << '\n' << ServiceOptions::Usage();
        return kUsage;
    }
    // Help is honoured only after a successful parse, and goes to stdout with exit code 0.
    if (options->help) {
        std::cout << ServiceOptions::Usage();
        return kSuccess;
    }
    return Serve(*options);
}
