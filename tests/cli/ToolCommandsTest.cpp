/*
 * Runs the built command-line tool as a separate process through the shell and checks its exit
 * codes, its standard output and error, and the files it writes, for info, build-updates,
 * dump-index, research, export and bad arguments. Each test gets two temporary folders from the
 * fixture: home serves as the tool's data folder, and scratch receives the captured output
 * streams. Databases are written with XmlDatabase before a run, and the tool's files are read back
 * after it. Exported CSV is read again by Python's csv module, so the check does not rest on this
 * program's own parsing. The tests expect exit code 0 for success, 1 for a failure to load or
 * write, 2 for a usage error and 4 for a review page that could not be fetched.
 */
#include "core/database/XmlDatabase.h"
#include "core/support/Gzip.h"
#include "support/GameFixtures.h"
#include "support/ReviewSite.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace vantrel {
namespace {

using namespace std::string_literals;

// The outcome of one run. exitCode stays -1 when the process did not end by exiting, for example
// when a signal killed it.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ToolCommandsTest : public ::testing::Test {
protected:
    // Runs the tool with the arguments, after the environment settings ("NAME=value ") if any.
    ToolRun Run(const std::string& arguments, const std::string& environment = {}) {
        // The command goes through the shell, which splits and unquotes it, so paths are passed in
        // through Quoted. Standard input comes from /dev/null, so a tool that tried to read would
        // get end of file instead of waiting.
        const std::string command = environment + std::string(VANTREL_TOOL_PATH) + " " + arguments + " >" +
                                    (scratch / "out").string() + " 2>" + (scratch / "err").string() + " </dev/null";
        // std::system returns the wait status, not the exit code; WIFEXITED and WEXITSTATUS take
        // the code out of that status.
        const int status = std::system(command.c_str());
        return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.Read("out"), scratch.Read("err")};
    }

    std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    // The demo catalogue is copied into home before any command that writes, so the shared demo
    // folder is left as it was.
    void CopyDemo() { std::filesystem::copy(VANTREL_DEMO_DIR, home.Path(), std::filesystem::copy_options::recursive); }

    test::TempDir home;
    test::TempDir scratch;
};

TEST_F(ToolCommandsTest, InfoCountsTheDemoCatalogue) {
    // Commands that only read can point --home straight at the demo folder.
    const ToolRun run = Run("--home " + Quoted(VANTREL_DEMO_DIR) + " info");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "games: 15\n");
}

// The network libraries are most of a short command's start; one that transfers nothing does
// without them. The loader's trace of the libraries it opens shows which were.
TEST_F(ToolCommandsTest, InfoStartsWithoutTheNetworkLibraries) {
    // LD_DEBUG=libs makes the glibc loader print each library it looks up to standard error, which
    // is captured as err.
    const ToolRun run = Run("--home " + Quoted(VANTREL_DEMO_DIR) + " info", "LD_DEBUG=libs ");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The libstdc++ line proves the trace was written at all; without it, a missing libcurl line
    // would prove nothing.
    ASSERT_NE(run.err.find("find library=libstdc++"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("libcurl"), std::string::npos) << run.err;
}

TEST_F(ToolCommandsTest, InfoListsProblemsAfterTheCount) {
    TGameList games;
    games.Append(test::MakeGame(1));
    // The twin takes game 1's id l, so the database holds one id twice.
    TGame twin = test::MakeGame(2);
    twin.l = games[0].l;
    games.Append(twin);
    ASSERT_TRUE(XmlDatabase::Save(home / "Vantrel.xml", games));

    const ToolRun run = Run("--home " + Quoted(home.Path()) + " info");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The problem line comes after the count and names the later game first: game 2 repeats game
    // 1.
    EXPECT_EQ(run.out, "games: 2\nduplicate game id " + games[0].l + ": game 2 \"Game 2\" repeats game 1 \"Game 1\"\n");
}

TEST_F(ToolCommandsTest, InfoFailsWithoutADatabase) {
    // The fresh home folder holds no Vantrel.xml.
    const ToolRun run = Run("--home " + Quoted(home.Path()) + " info");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("cannot load the database"), std::string::npos) << run.err;
}

TEST_F(ToolCommandsTest, BuildUpdatesWritesEveryFileAndDumpIndexReadsTheIndex) {
    CopyDemo();
    const ToolRun build = Run("--home " + Quoted(home.Path()) + " build-updates");
    EXPECT_EQ(build.exitCode, 0) << build.err;
    // The count of 15 matches the demo catalogue that info counts.
    EXPECT_EQ(build.out, "Done.\nUGN/UPDs Saved: 15\n");

    TGameList games;
    ASSERT_TRUE(XmlDatabase::Load(home / "Vantrel.xml", games));
    // Every game gets an update file named after its id l.
    for (const TGame& game : games)
        EXPECT_TRUE(std::filesystem::exists(home / "media/xbox/upd_xbox" / (game.l + ".upd"))) << game.a;

    // dump-index takes no --home; the path of the index file is all it needs.
    const ToolRun dump = Run("dump-index " + Quoted(home / "updates.vtl"));
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    // The dump gives the header, then each game's m and n in database order.
    std::string expected = "header 0001\n";
    for (const TGame& game : games)
        expected += game.m + " " + game.n + "\n";
    EXPECT_EQ(dump.out, expected);
}

TEST_F(ToolCommandsTest, DumpIndexReadsPlainIndexesAndRefusesWhatItCannotUse) {
    // An uncompressed index is read as well as a gzip one. The expected dump is what the tool
    // prints for these bytes.
    const std::string plain = "\x04"
                              "0001"
                              "\x01\0\0\0"
                              "\x39\x30\x05\0"s;
    home.Write("plain.vtl", plain);
    ToolRun run = Run("dump-index " + Quoted(home / "plain.vtl"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "header 0001\n12345 5\n");

    // Three files the tool must refuse. Two are built by hand, and the third is the compressed
    // plain index cut to its first 15 bytes.
    const std::pair<std::string, std::string> unusable[] = {
        {"short.vtl", gzip::Compress("\x04"
                                     "0001"
                                     "\x02\0\0\0"
                                     "\x39\x30\x05\0"s)},
        {"header.vtl", "\x04"
                       "0002"
                       "\0\0\0\0"s},
        {"damaged.vtl", gzip::Compress(plain).substr(0, 15)},
    };
    for (const auto& [name, bytes] : unusable) {
        home.Write(name, bytes);
        run = Run("dump-index " + Quoted(home / name));
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.out.empty()) << name;
        // Each refusal names the file on standard error, so the user can tell which file failed.
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    }
    // A path that does not exist also fails with exit code 1.
    run = Run("dump-index " + Quoted(home / "missing.vtl"));
    EXPECT_EQ(run.exitCode, 1);
}

TEST_F(ToolCommandsTest, ResearchPrintsTheLinesAndStoresTheBoxShotsOfASiteOnLoopback) {
    test::ReviewSite site;
    // The test site's settings, written to Vantrel.ini, point research at the site on the loopback
    // address.
    home.Write("Vantrel.ini", site.Settings());

    const ToolRun run = Run("--home " + Quoted(home.Path()) + " research " + Quoted(site.ReviewPage()) +
                            " --title 'Star Siege: Red/Blue'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The lines come in a fixed order: the fields found on the page, then the flags a01 to e02,
    // then the result line with the number of box shots downloaded and their sizes.
    EXPECT_EQ(run.out, "11/05/2004\nUSA\nAction > First-Person Shooter\nLes Jeux Fran\u00E7ais Interactive\n"
                       "Bungie & Friends Software\n8.7\n1-16\nM - Blood and Gore, Violence\n"
                       "a01=1\na02=0\na03=1\na04=1\na05=0\na06=0\na07=1\nb01=1\nb02=1\nb03=0\nb04=1\n"
                       "b05=1\nb06=0\nc01=1\nc02=1\nc03=1\nc04=0\nd01=1\nd02=1\nd03=0\ne01=1\ne02=0\n"
                       "Apply Results (downloaded 2 new large boxshots) (bigfront: 100x12) (bigback: 12x140)\n");
    // Box shots are stored under the title with its spaces and punctuation dropped, so "Star
    // Siege: Red/Blue" becomes StarSiegeRedBlue.
    EXPECT_EQ(home.Read("media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg"),
              test::ReadTestData("research/front.jpg"));
    EXPECT_EQ(home.Read("media/xbox/boxshots/back/StarSiegeRedBlue_back.jpg"), test::ReadTestData("research/back.jpg"));
    // The review address is remembered in the [gamespot] section under that same key, with CR LF
    // line ends.
    EXPECT_NE(home.Read("Vantrel.ini").find("[gamespot]\r\nStarSiegeRedBlue=" + site.ReviewPage() + "\r\n"),
              std::string::npos)
        << home.Read("Vantrel.ini");

    const ToolRun again = Run("--home " + Quoted(home.Path()) + " research " + Quoted(site.ReviewPage()) +
                              " --title 'Star Siege: Red/Blue'");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The second run finds both box shots already stored and downloads none, yet still reports
    // their sizes.
    EXPECT_TRUE(
        again.out.ends_with("\nApply Results (downloaded 0 new large boxshots) (bigfront: 100x12) (bigback: 12x140)\n"))
        << again.out;
}

TEST_F(ToolCommandsTest, ResearchFailsWhenTheReviewPageCannotBeFetched) {
    test::ReviewSite site;
    // With the site stopped, the review page cannot be fetched.
    site.Stop();
    const ToolRun run = Run("--home " + Quoted(home.Path()) + " research " + Quoted(site.ReviewPage()));
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Damn! The URL provided (" + site.ReviewPage() + ") was not retrievable.\n");
    // A failed fetch writes no settings file.
    EXPECT_FALSE(std::filesystem::exists(home / "Vantrel.ini"));

    // A home folder that does not exist is an error of its own, exit code 1, and the tool does not
    // create the folder.
    const ToolRun homeless = Run("--home " + Quoted(home / "missing") + " research " + Quoted(site.ReviewPage()));
    EXPECT_EQ(homeless.exitCode, 1);
    EXPECT_NE(homeless.err.find("no data folder"), std::string::npos) << homeless.err;
    EXPECT_FALSE(std::filesystem::exists(home / "missing"));
}

TEST_F(ToolCommandsTest, BadArgumentsPrintTheUsage) {
    // Each string misuses the command line in one way: no command at all, an option or command
    // without its value, an unknown command or option, an extra argument, --home given to a
    // command that does not take it there, or two addresses.
    for (const char* arguments :
         {"", "--home", "frobnicate", "info extra", "dump-index", "--home /tmp dump-index x",
          "build-updates --home /tmp", "research", "research --title x", "research http://a/ --title",
          "research http://a/ --name x", "research http://a/ http://b/"}) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: vantrel-tool"), std::string::npos) << arguments;
    }
}

using Cells = std::vector<std::vector<std::string>>;

// The header row of an export, in column order.
const std::vector<std::string> kCaptions = {"Titles",    "Release", "Origins", "Genre", "Publisher",
                                            "Developer", "Rating",  "Players", "ESRB"};

// The cells of a game's row, in the order the lists show the columns.
std::vector<std::string> RowCells(const TGame& game) {
    // Fields a to i match kCaptions one for one: a is the title, b the release and e the
    // publisher.
    return {game.a, game.b, game.c, game.d, game.e, game.f, game.g, game.h, game.i};
}

// Turns each pair of hex digits into one byte. An empty string gives an empty result, and a lone
// last digit is ignored.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// The records of a CSV file as Python's csv module reads them, strictly, as UTF-8. Python hands
// each cell over as hexadecimal digits, so that no byte of a cell can be taken for a separator.
Cells ReadWithPythonCsv(const std::filesystem::path& file) {
    // strict=True makes Python raise on bad quoting, so a malformed file ends the script with an
    // error and a non-zero status instead of a guessed reading.
    const std::string command = "python3 -c 'import csv, sys\n"
                                "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                                "    for r in csv.reader(f, strict=True):\n"
                                "        print(\"|\".join(c.encode().hex() for c in r))' '" +
                                file.string() + "'";
    // When popen fails, no records come back, and the comparison with the expected cells then
    // fails.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string text;
    char buffer[4096];
    // Reads until fread returns 0, which happens at the end of the output or on an error.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    const int status = ::pclose(pipe);
    // This status check catches a file that Python could not decode as UTF-8 or could not parse
    // strictly.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "python could not read " << file;
    Cells records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '|');)
            cells.push_back(FromHex(field));
        // getline yields no field after a trailing '|', so the last empty cell is added here. For
        // example, "61|" gives the cells "a" and "".
        if (line.ends_with('|'))
            cells.emplace_back();
        records.push_back(cells);
    }
    return records;
}

// A generated game with the three cells that these export tests vary put in place.
TGame Tricky(int seed, std::string title, std::string release, std::string publisher) {
    TGame game = test::MakeGame(seed);
    game.a = std::move(title);
    game.b = std::move(release);
    game.e = std::move(publisher);
    return game;
}

TEST_F(ToolCommandsTest, AnExportedListReadsBackCellForCellInTheShownOrder) {
    // Each title or publisher carries a comma, a quote, CR LF, a lone LF or non-ASCII text, all of
    // which a CSV writer must quote or keep intact.
    std::vector<TGame> games = {
        Tricky(1, "Halo, \"Combat\" Evolved", "11/15/2001", "Micro, Soft"),
        Tricky(2, "Two\r\nLines", "1/9/2003", "Quote\"In\"Side, Inc"),
        Tricky(3, "Left out", "02/02/2002", "Nobody"),
        Tricky(4, "Pokémon ポケモン Straße", "12/31/2003", "Nintendō, Kyoto"),
        Tricky(5, "Lone\nfeed, and comma", "06/01/2002", "Feed Ltd"),
        Tricky(6, "No date", "", "Somebody, Ltd"),
    };
    // An empty rating and a cell holding a bare CR test empty cells and line breaks in other
    // columns.
    games[5].g = "";
    games[3].f = "Carriage\rReturn";
    TGameList list;
    for (const TGame& game : games)
        list.Append(game);
    ASSERT_TRUE(XmlDatabase::Save(home / "Vantrel.xml", list));

    const std::string common =
        "export --home " + Quoted(home.Path()) + " --list all --format csv --filter , --sort Release:desc";
    const ToolRun written = Run(common + " --output " + Quoted(scratch / "all.csv"));
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(written.out.empty()) << written.out;

    Cells expected = {kCaptions};
    // Index 5 has an empty release and comes first in descending order, followed by 3, 1, 4 and 0.
    for (const int index : {5, 3, 1, 4, 0})
        expected.push_back(RowCells(games[static_cast<std::size_t>(index)]));
    EXPECT_EQ(ReadWithPythonCsv(scratch / "all.csv"), expected);

    const std::string bytes = scratch.Read("all.csv");
    EXPECT_TRUE(bytes.starts_with("Titles,Release,Origins,Genre,Publisher,Developer,Rating,Players,ESRB\r\n"));
    // The last record also ends with CR LF, so the file does not stop in the middle of a record.
    EXPECT_TRUE(bytes.ends_with(",Teen\r\n")) << "every record ends with CR LF";
    const ToolRun printed = Run(common);
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(printed.out, bytes) << "without --output the same text goes to the standard output";
}

TEST_F(ToolCommandsTest, TheMyGamesExportFollowsTheCollectionFile) {
    TGameList games;
    for (int seed = 1; seed <= 4; ++seed)
        games.Append(test::MakeGame(seed));
    TGame twin = test::MakeGame(9);
    twin.a = "Game 0 twin of 3";
    // The twin shares game 3's id, so that one id in the collection file matches two games.
    twin.l = games[2].l;
    games.Append(twin);
    ASSERT_TRUE(XmlDatabase::Save(home / "Vantrel.xml", games));
    const std::string export_ = "--home " + Quoted(home.Path()) + " export --list my --format csv";
    const std::string header = "Titles,Release,Origins,Genre,Publisher,Developer,Rating,Players,ESRB\r\n";
    // Skips the header and cuts each row at its first ",0", which in these rows is where the title
    // cell ends.
    const auto titlesOf = [](const std::string& csv) {
        std::vector<std::string> titles;
        std::istringstream lines(csv);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line))
            titles.push_back(line.substr(0, line.find(",0")));
        return titles;
    };

    ToolRun run = Run(export_);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With no mygames.dat, the export still writes the header and exits with 0.
    EXPECT_EQ(run.out, header) << "no collection file, no rows";

    // The collection file lists ids with CR LF line ends, in this order: game 4, game 3, an id no
    // game has, game 1.
    home.Write("mygames.dat",
               games[3].l + "\r\n" + games[2].l + "\r\n" + test::MakeId(77) + "\r\n" + games[0].l + "\r\n");
    // --sort origins is given, yet the rows keep the order of the file.
    run = Run(export_ + " --sort origins");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(header));
    EXPECT_EQ(titlesOf(run.out), (std::vector<std::string>{"Game 4", "Game 3", "Game 0 twin of 3", "Game 1"}))
        << "the file's order, every game of an id, unknown ids left out";
    run = Run(export_);
    // Without --sort, the rows go by title, and "Game 0 twin of 3" sorts before "Game 1".
    EXPECT_EQ(titlesOf(run.out), (std::vector<std::string>{"Game 0 twin of 3", "Game 1", "Game 3", "Game 4"}))
        << "by title, as a freshly filled list";
}

TEST_F(ToolCommandsTest, ExportRefusesWrongArgumentsAndReportsWhatItCannotDo) {
    CopyDemo();
    const std::string at = "--home " + Quoted(home.Path()) + " export";
    // Each call either lacks --list or --format, or gives an unknown value, sort key or direction,
    // an empty or missing --output, a repeated option, an unknown option, or an empty home. None
    // of them may write to standard output.
    for (const std::string& arguments : std::vector<std::string>{
             at, at + " --list all", at + " --format csv", at + " --list both --format csv",
             at + " --list all --format json", at + " --list all --format csv --sort Title",
             at + " --list all --format csv --sort Rating:up", at + " --list all --format csv --output",
             at + " --list all --format csv --output ''", at + " --list all --format csv --list my",
             at + " --list all --format csv --home " + Quoted(home.Path()), at + " --list all --format csv --verbose x",
             "export --home '' --list all --format csv"}) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: vantrel-tool"), std::string::npos) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }

    // The output's folder does not exist, so the tool fails with exit code 1 and does not create
    // the folder.
    ToolRun run = Run(at + " --list all --format csv --output " + Quoted(home / "missing" / "list.csv"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the list"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(home / "missing"));

    // scratch/empty was never created, so there is no database to load.
    run = Run("export --home " + Quoted(scratch / "empty") + " --list all --format csv");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot load the database"), std::string::npos) << run.err;
}

} // namespace
} // namespace vantrel
