/*
 * Runs the command-line tool's commands. Run takes an optional leading --home, picks a command by
 * its name and argument count, and hands over to Info, BuildUpdates, DumpIndex, Export, Update or
 * Research. Each command returns one of kSuccess, kFailure, kUsage, kUnreachable or kNotAccepted,
 * writing results to out_ and problems to err_. Info, BuildUpdates and Export open the data folder
 * through OpenHome, which keeps the Tmain in home_. Update builds its own Tmain, transports and
 * session and passes to RunStartup, while Research works from MediaPaths and the settings file
 * alone. Export parses all its options into an ExportRequest before anything is opened.
 */
#include "cli/ToolCommands.h"

#include "core/app/ProgramFolder.h"
#include "core/app/Tmain.h"
#include "core/database/DatabaseCheck.h"
#include "core/database/MyGamesCollection.h"
#include "core/database/TVTLFile.h"
#include "core/lists/GameListExport.h"
#include "core/net/CurlTransport.h"
#include "core/net/ServiceSettings.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/research/GameResearch.h"
#include "core/session/ServiceSession.h"
#include "core/settings/Version.h"
#include "core/support/FileIo.h"
#include "core/support/Gzip.h"

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <thread>

namespace vantrel {
namespace {

// Printed after every problem that Usage reports; dump-index is shown without --home because Run
// refuses the folder for it.
constexpr char kUsageText[] = "usage: vantrel-tool [--home DIR] info\n"
                              "       vantrel-tool [--home DIR] build-updates\n"
                              "       vantrel-tool dump-index FILE\n"
                              "       vantrel-tool [--home DIR] update [--member NAME --password-stdin]\n"
                              "       vantrel-tool [--home DIR] research URL [--title TITLE]\n"
                              "       vantrel-tool [--home DIR] export --list all|my --format csv [--output FILE]\n"
                              "                    [--filter WORD] [--sort COLUMN[:desc]]\n";

void Print(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out << line << '\n';
}

// Prints the update's progress texts as lines; the pause is a plain wait.
class ConsoleProgress : public SessionProgress {
public:
    // The stream is held by reference, so it must outlive the object; RunStartup passes out_.
    explicit ConsoleProgress(std::ostream& out)
        : out_(out) {}

    void SetCaption(const std::string& text) override { out_ << text << '\n'; }
    void SetProgressText(const std::string& text) override { out_ << text << '\n'; }
    // A console has no bar and no event loop, so these two do nothing.
    void SetBar(int, int) override {}
    void ProcessEvents() override {}
    void Wait(std::chrono::milliseconds time) override { std::this_thread::sleep_for(time); }

private:
    std::ostream& out_;
};

// The fields follow the order of CurlTransport::Options: the user agent, then the connect, stall
// and transfer timeouts from the settings.
CurlTransport::Options TransportOptions(const ServiceSettings& settings, const char* userAgent) {
    return CurlTransport::Options{userAgent, settings.connectTimeoutMs, settings.stallTimeoutMs,
                                  settings.transferTimeoutMs};
}

void PrintReport(std::ostream& out, const AutomaticUpdate::Report& report) {
    // A stopped update prints only its reason, none of the counts.
    if (!report.stoppedBecause.empty()) {
        out << "No update applied: " << report.stoppedBecause << ".\n";
        return;
    }
    out << "Update index: " << report.indexEntries << " games, " << report.unknownNumbers << " unknown here, "
        << report.gamesToFetch << " to fetch.\n";
    out << "Games replaced: " << report.gamesReplaced << ", added: " << report.gamesAdded
        << ", thumbnails stored: " << report.thumbnailsStored << ".\n";
    // A failed save prints nothing here; RunStartup reports it on err_ and returns kFailure.
    if (report.saved)
        out << "Database saved.\n";
}

// What export is asked to write.
struct ExportRequest {
    // The folder given before the command, replaced by export's own --home when that is given.
    std::string home;
    bool myGames = false;
    // Unset means the CSV goes to out_ instead of a file.
    std::optional<std::string> output;
    std::string filter;
    // Left default-constructed unless --sort is given.
    GameListExport::Order order;
};

// --home is listed because export lets the folder be named after the command as well.
constexpr const char* kExportOptionNames[] = {"--home", "--list", "--format", "--output", "--filter", "--sort"};

// Each option given at most once, with a value; or why they are wrong.
std::expected<std::map<std::string, std::string>, std::string>
ParseExportOptions(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> options;
    // Arguments are taken as name-value pairs: for "--list my --format csv", i is 0, then 2. A
    // value is never checked, so "--output --filter" takes "--filter" as the file.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (std::find(std::begin(kExportOptionNames), std::end(kExportOptionNames), name) ==
            std::end(kExportOptionNames))
            return std::unexpected("unknown export option: " + name);
        if (i + 1 >= arguments.size())
            return std::unexpected(name + " needs a value");
        // emplace keeps the first value and reports false for a name already present, which is how
        // a repeat is caught.
        if (!options.emplace(name, arguments[i + 1]).second)
            return std::unexpected(name + " is given twice");
    }
    return options;
}

// "COLUMN" or "COLUMN:desc", the column by its English caption.
std::optional<GameListExport::Order> ParseSortOrder(std::string_view text) {
    constexpr std::string_view kDescending = ":desc";
    // Example: "Rating:desc" leaves "Rating" and gives Order{section, false}; plain "Rating" gives
    // Order{section, true}.
    const bool descending = text.ends_with(kDescending);
    if (descending)
        text.remove_suffix(kDescending.size());
    // An unknown caption yields nullopt, which ParseExportRequest turns into a message listing the
    // columns.
    const auto section = GameListColumns::SectionNamed(text);
    if (!section)
        return std::nullopt;
    return GameListExport::Order{*section, !descending};
}

// The request, with the folder given before the command unless export names one; or why the
// arguments are wrong.
std::expected<ExportRequest, std::string> ParseExportRequest(const std::vector<std::string>& arguments,
                                                             const std::string& home) {
    auto options = ParseExportOptions(arguments);
    if (!options)
        return std::unexpected(options.error());
    ExportRequest request;
    request.home = home;
    const auto list = options->find("--list");
    // --list and --format must be present; the other options may be left out.
    if (list == options->end() || (list->second != "all" && list->second != "my"))
        return std::unexpected("export needs --list all or --list my");
    request.myGames = list->second == "my";
    if (const auto format = options->find("--format"); format == options->end() || format->second != "csv")
        return std::unexpected("export needs --format csv");
    if (const auto folder = options->find("--home"); folder != options->end()) {
        // The folder may come before the command or among export's options, not both: "--home A
        // export --home B" is refused, as is an empty value.
        if (!home.empty() || folder->second.empty())
            return std::unexpected("--home needs a folder, given once");
        request.home = folder->second;
    }
    if (const auto output = options->find("--output"); output != options->end()) {
        if (output->second.empty())
            return std::unexpected("--output needs a file");
        request.output = output->second;
    }
    if (const auto filter = options->find("--filter"); filter != options->end())
        request.filter = filter->second;
    if (const auto sort = options->find("--sort"); sort != options->end()) {
        const auto order = ParseSortOrder(sort->second);
        if (!order)
            return std::unexpected("--sort needs a column: Titles, Release, Origins, Genre, Publisher, Developer, "
                                   "Rating, Players or ESRB, with :desc for the reverse order");
        request.order = *order;
    }
    return request;
}

// The rows of the All Games list, or of the My Games list as "mygames.dat" fills it.
std::vector<GameRow> ListRows(const Tmain& main, bool myGames) {
    std::vector<GameRow> rows;
    if (myGames) {
        // The rows follow the positions as MyGamesCollection returns them, each indexing
        // main.Games.
        for (const std::size_t position : MyGamesCollection(main.Paths).Positions(main.Games))
            rows.push_back(GameRow::FromGame(main.Games[position]));
    } else {
        for (const TGame& game : main.Games)
            rows.push_back(GameRow::FromGame(game));
    }
    return rows;
}

} // namespace

ToolCommands::ToolCommands(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in)
    , out_(out)
    , err_(err) {}

ToolCommands::~ToolCommands() = default;

int ToolCommands::Run(const std::vector<std::string>& arguments) {
    std::string home;
    size_t next = 0;
    // Only the very first argument can be --home: "--home D info" gives home D, command "info" and
    // nothing remaining.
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

    // Commands with a fixed arity match only with the exact count, so "info extra" falls through
    // to the usage message.
    if (command == "info" && remaining == 0)
        return Info(home);
    if (command == "build-updates" && remaining == 0)
        return BuildUpdates(home);
    // dump-index reads a file and opens no data folder, so it is refused when a --home was given.
    if (command == "dump-index" && remaining == 1 && home.empty())
        return DumpIndex(arguments[next]);
    // export, update and research receive everything after the command and check it themselves.
    if (command == "export")
        return Export(home,
                      std::vector<std::string>(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end()));
    if (command == "update")
        return Update(home,
                      std::vector<std::string>(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end()));
    if (command == "research")
        return Research(
            home, std::vector<std::string>(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end()));
    return Usage("unknown command or wrong arguments: " + command);
}

int ToolCommands::Usage(const std::string& problem) {
    err_ << "vantrel-tool: " << problem << '\n' << kUsageText;
    return kUsage;
}

Tmain& ToolCommands::OpenHome(const std::string& home) {
    // Each call replaces the Tmain held before, so a reference from an earlier call must not be
    // used after it.
    home_ = std::make_unique<Tmain>(ResolveHome(home), std::vector<std::string>{});
    return *home_;
}

std::string ToolCommands::ResolveHome(const std::string& home) const {
    // An empty home falls back to the folder resolved from the executable's folder, as the desktop
    // program resolves it.
    if (!home.empty())
        return home;
    return ProgramFolder::Resolve(ProgramFolder::ExecutableFolder()).string();
}

int ToolCommands::Info(const std::string& home) {
    Tmain& main = OpenHome(home);
    if (auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile()); !loaded) {
        err_ << "vantrel-tool: cannot load the database: " << loaded.error().message << '\n';
        return kFailure;
    }
    out_ << "games: " << main.Games.Size() << '\n';
    // The database check's lines follow the count, one per line, as CheckDatabase returns them.
    Print(out_, CheckDatabase(main.Games));
    return kSuccess;
}

int ToolCommands::BuildUpdates(const std::string& home) {
    Tmain& main = OpenHome(home);
    if (auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile()); !loaded) {
        err_ << "vantrel-tool: cannot load the database: " << loaded.error().message << '\n';
        return kFailure;
    }
    const UpdateFileBuilder builder(main.Paths, main.Games);
    // Files, index, then helper; each step's messages are printed before its completion is
    // checked, so a failing step still shows its messages and the later steps do not run.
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
    // The file is read, decompressed, parsed and its header checked; each stage that fails ends
    // with kFailure and a message naming that stage.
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

int ToolCommands::Update(const std::string& home, const std::vector<std::string>& options) {
    std::string member;
    bool passwordOnInput = false;
    for (size_t i = 0; i < options.size(); ++i) {
        // --member takes the next argument only while no member is set and that argument is not
        // empty; a second --member or an empty name falls through to the usage message.
        if (options[i] == "--member" && i + 1 < options.size() && member.empty() && !options[i + 1].empty())
            member = options[++i];
        else if (options[i] == "--password-stdin" && !passwordOnInput)
            passwordOnInput = true;
        else
            return Usage("unknown update option: " + options[i]);
    }
    // True exactly when one option is given without the other: "--member X" alone gives false !=
    // true and is refused, while both or neither pass.
    if (member.empty() != !passwordOnInput)
        return Usage("--member and --password-stdin go together");

    // A local Tmain rather than OpenHome; messages are added to it before the session is built
    // from it.
    Tmain main(ResolveHome(home), {});
    main.AddDefaultMessages();
    const ServiceSettings settings = ServiceSettings::Read(main.Settings);
    CurlTransport pages(TransportOptions(settings, TKeelWebParser::kUserAgent));
    CurlTransport downloads(TransportOptions(settings, "Vantrel"));
    ServiceSession session(main, pages, downloads, settings);

    if (main.DatabaseFileExists()) {
        // A database that fails to load is only reported; the update still goes on.
        if (auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile()); !loaded)
            err_ << "vantrel-tool: the database could not be read and will be set aside before saving: "
                 << loaded.error().message << '\n';
    }
    if (passwordOnInput) {
        main.MemberName = member;
        // Only one line is read; a trailing carriage return is dropped, so "secret\r\n" gives
        // "secret".
        std::getline(in_, main.MemberPassword);
        if (!main.MemberPassword.empty() && main.MemberPassword.back() == '\r')
            main.MemberPassword.pop_back();
    }

    // EndStartup runs whatever code RunStartup returns.
    const int result = RunStartup(session, main.MemberName);
    session.EndStartup();
    return result;
}

int ToolCommands::Export(const std::string& home, const std::vector<std::string>& arguments) {
    const auto request = ParseExportRequest(arguments, home);
    if (!request)
        return Usage(request.error());
    Tmain& main = OpenHome(request->home);
    if (auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile()); !loaded) {
        err_ << "vantrel-tool: cannot load the database: " << loaded.error().message << '\n';
        return kFailure;
    }
    const std::vector<GameRow> rows = ListRows(main, request->myGames);
    // Filter and sort order are applied before either output; only the file written by SaveCsv is
    // given the English captions.
    const auto shown = GameListExport::ShownRows(rows, GameRowFilter(request->filter), request->order);
    if (!request->output) {
        out_ << GameListExport::Csv(shown);
        return kSuccess;
    }
    if (auto saved = GameListExport::SaveCsv(*request->output, shown, GameListColumns::EnglishCaptions()); !saved) {
        err_ << "vantrel-tool: cannot write the list: " << saved.error().message << '\n';
        return kFailure;
    }
    return kSuccess;
}

int ToolCommands::RunStartup(ServiceSession& session, const std::string& member) {
    const ServiceSession::StartupCheck check = session.CheckAtStartup();
    // Return codes in order: kUnreachable without the service, kSuccess when membership was not
    // checked, kNotAccepted when the login is refused, and otherwise the update's result.
    if (!check.reached) {
        out_ << "The Vantrel service could not be reached at " << session.Endpoints().BaseUrl() << ".\n";
        return kUnreachable;
    }
    if (check.newVersion)
        out_ << "A new version of Vantrel is available: " << session.Endpoints().WhatsNew() << '\n';
    if (!check.membershipChecked) {
        // The "newest version" line appears only when no newer version was announced above.
        if (!check.newVersion)
            out_ << "Vantrel " << kProgramVersion << " is the newest version.\n";
        return kSuccess;
    }
    if (!check.loggedIn) {
        out_ << "The member name and password were not accepted.\n";
        return kNotAccepted;
    }
    out_ << "Logged in as " << member << (check.donor ? " (donor)" : "") << ".\n";
    ConsoleProgress progress(out_);
    const AutomaticUpdate::Report report = session.RunAutomaticUpdate(progress);
    PrintReport(out_, report);
    // Only a failed save turns the update into kFailure; a stopped update still returns kSuccess.
    if (report.saveError) {
        err_ << "vantrel-tool: the updated database could not be saved: " << report.saveError->message << '\n';
        return kFailure;
    }
    return kSuccess;
}

int ToolCommands::Research(const std::string& home, const std::vector<std::string>& options) {
    // The address must come first: exactly one option, or three when the second is --title; "URL
    // --title" with no title is refused naming "--title".
    if (options.empty() || options[0].empty() || options[0].starts_with("--"))
        return Usage("research needs the address of a review page");
    std::string title;
    if (options.size() == 3 && options[1] == "--title")
        title = options[2];
    else if (options.size() != 1)
        return Usage("unknown research option: " + options[1]);

    const MediaPaths paths(ResolveHome(home));
    // No Tmain is opened here, so an absent data folder has to be caught before the settings file
    // is used.
    if (!std::filesystem::is_directory(paths.ProgramFolder())) {
        err_ << "vantrel-tool: there is no data folder at " << paths.ProgramFolder().string() << '\n';
        return kFailure;
    }
    IniFile settings(paths.SettingsFile());
    // A settings write that fails is reported on err_ but does not change the exit code.
    settings.SetWriteFailureHandler([this](const std::string& why) {
        err_ << "vantrel-tool: the review page's address could not be recorded: " << why << '\n';
    });
    CurlTransport transport(TransportOptions(ServiceSettings::Read(settings), "Vantrel"));
    GameResearch research(transport, paths, settings, ResearchSites::Read(settings));

    const GameResearch::Result result = research.Go(options[0], title);
    // Notices go to err_ before the outcome is decided, so they appear even when the review page
    // could not be read.
    for (const std::string& notice : result.notices)
        err_ << notice << '\n';
    // An unreachable review site is reported as an unreachable service is.
    if (!result.reviewPageRead)
        return kUnreachable;
    Print(out_, result.lines);
    out_ << result.applyCaption << '\n';
    return kSuccess;
}

} // namespace vantrel
