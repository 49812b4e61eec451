#include "ToolCommands.h"

#include "app/ProgramFolder.h"
#include "app/Tmain.h"
#include "database/DatabaseCheck.h"
#include "database/TVTLFile.h"
#include "database/UpdateFileBuilder.h"
#include "support/FileIo.h"
#include "support/Gzip.h"

#include <ostream>

namespace vantrel {
namespace {

constexpr char kUsageText[] = "usage: vantrel-tool [--home DIR] info\n"
                              "       vantrel-tool [--home DIR] build-updates\n"
                              "       vantrel-tool dump-index FILE\n";

void Print(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out << line << '\n';
}

} // namespace

ToolCommands::ToolCommands(std::ostream& out, std::ostream& err)
    : out_(out)
    , err_(err) {}

int ToolCommands::Run(const std::vector<std::string>& arguments) {
    std::string home;
    size_t next = 0;
    if (next < arguments.size() && arguments[next] == "--home") {
        if (next + 1 >= arguments.size() || arguments[next + 1].empty())
            return Usage("--home needs a folder");
        home = arguments[next + 1];
        next += 2;
    }
    if (next >= arguments.size())
        return Usage("no command given");
    const std::string& command = arguments[next++];
    const size_t remaining = arguments.size() - next;

    if (command == "info" && remaining == 0)
        return Info(home);
    if (command == "build-updates" && remaining == 0)
        return BuildUpdates(home);
    if (command == "dump-index" && remaining == 1 && home.empty())
        return DumpIndex(arguments[next]);
    return Usage("unknown command or wrong arguments: " + command);
}

int ToolCommands::Usage(const std::string& problem) {
    err_ << "vantrel-tool: " << problem << '\n' << kUsageText;
    return kUsage;
}

std::string ToolCommands::ResolveHome(const std::string& home) const {
    if (!home.empty())
        return home;
    return ProgramFolder::Resolve(ProgramFolder::ExecutableFolder()).string();
}

int ToolCommands::Info(const std::string& home) {
    Tmain main(ResolveHome(home), {});
    if (auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile()); !loaded) {
        err_ << "vantrel-tool: cannot load the database: " << loaded.error().message << '\n';
        return kFailure;
    }
    out_ << "games: " << main.Games.Size() << '\n';
    Print(out_, CheckDatabase(main.Games));
    return kSuccess;
}

int ToolCommands::BuildUpdates(const std::string& home) {
    Tmain main(ResolveHome(home), {});
    if (auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile()); !loaded) {
        err_ << "vantrel-tool: cannot load the database: " << loaded.error().message << '\n';
        return kFailure;
    }
    const UpdateFileBuilder builder(main.Paths, main.Games);
    for (auto step : {&UpdateFileBuilder::WriteUpdateFiles, &UpdateFileBuilder::WriteUpdateIndex,
                      &UpdateFileBuilder::WriteUpdateHelper}) {
        const BuildReport report = (builder.*step)();
        Print(out_, report.messages);
        if (!report.completed) {
            err_ << "vantrel-tool: building the update files stopped\n";
            return kFailure;
        }
    }
    return kSuccess;
}

int ToolCommands::DumpIndex(const std::string& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        err_ << "vantrel-tool: cannot read " << file << ": " << bytes.error().message << '\n';
        return kFailure;
    }
    auto plain = gzip::Decompress(*bytes);
    if (!plain) {
        err_ << "vantrel-tool: cannot decompress " << file << ": " << plain.error().message << '\n';
        return kFailure;
    }
    auto index = TVTLFile::Parse(*plain);
    if (!index) {
        err_ << "vantrel-tool: " << file << " is not an update index: " << index.error().message << '\n';
        return kFailure;
    }
    if (!index->HasCurrentHeader()) {
        err_ << "vantrel-tool: " << file << " has the header \"" << index->Header() << "\", not \""
             << TVTLFile::kCurrentHeader << "\"\n";
        return kFailure;
    }
    out_ << "header " << index->Header() << '\n';
    for (const TVTLGame& game : index->games)
        out_ << game.updateNumber << ' ' << game.revision << '\n';
    return kSuccess;
}

} // namespace vantrel
