#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel {

// The maintainers' command line:
//   vantrel-tool [--home DIR] info
//   vantrel-tool [--home DIR] build-updates
//   vantrel-tool dump-index FILE
// Exit codes: 0 done, 1 failed, 2 bad arguments.
class ToolCommands {
public:
    ToolCommands(std::ostream& out, std::ostream& err);

    int Run(const std::vector<std::string>& arguments);

    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;

private:
    int Usage(const std::string& problem);
    int Info(const std::string& home);
    int BuildUpdates(const std::string& home);
    int DumpIndex(const std::string& file);
    std::string ResolveHome(const std::string& home) const;

    std::ostream& out_;
    std::ostream& err_;
};

} // namespace vantrel
