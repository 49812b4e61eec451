#pragma once

#include <iosfwd>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

class ServiceSession;
class Tmain;

// The maintainers' command line:
//   vantrel-tool [--home DIR] info
//   vantrel-tool [--home DIR] build-updates
//   vantrel-tool dump-index FILE
//   vantrel-tool [--home DIR] update [--member NAME --password-stdin]
//   vantrel-tool [--home DIR] research URL [--title TITLE]
//   vantrel-tool [--home DIR] export --list all|my --format csv [--output FILE] [--filter WORD]
//                [--sort COLUMN[:desc]]
// Exit codes: 0 done, 1 failed, 2 bad arguments, 3 member not accepted, 4 service not reached.
class ToolCommands {
public:
    ToolCommands(std::istream& in, std::ostream& out, std::ostream& err);
    ToolCommands(const ToolCommands&) = delete;
    ToolCommands& operator=(const ToolCommands&) = delete;
    ~ToolCommands();

    int Run(const std::vector<std::string>& arguments);

    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;
    static constexpr int kNotAccepted = 3;
    static constexpr int kUnreachable = 4;

private:
    int Usage(const std::string& problem);
    int Info(const std::string& home);
    int BuildUpdates(const std::string& home);
    int DumpIndex(const std::string& file);
    int Update(const std::string& home, const std::vector<std::string>& options);
    int Research(const std::string& home, const std::vector<std::string>& options);
    int Export(const std::string& home, const std::vector<std::string>& options);
    int RunStartup(ServiceSession& session, const std::string& member);
    std::string ResolveHome(const std::string& home) const;
    // The home of a command that reads the catalogue, kept as long as this object, so that a
    // program that ends without destroying it leaves the catalogue to the system whole.
    Tmain& OpenHome(const std::string& home);

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Tmain> home_;
};

} // namespace vantrel
