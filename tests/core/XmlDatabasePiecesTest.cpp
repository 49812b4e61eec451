#include "core/database/DatabasePieces.h"
#include "core/database/XmlDatabase.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

// The ways a document can be read: whole, and in pieces as small as they come (every element line
// a cut), on one thread and on two.
const DatabaseReading kWhole{.inPieces = false};
const DatabaseReading kOneThread{.pieceBytes = 1, .secondThreadFrom = kNever, .startingThreadFrom = kNever};
const DatabaseReading kTwoThreads{.pieceBytes = 1, .secondThreadFrom = 0, .startingThreadFrom = 0};

std::string Element(int n) {
    return "<Game a=\"Game " + std::to_string(n) + "\" l=\"" + test::MakeId(n) + "\" a01=\"1\"/>";
}

// A document whose root holds the given lines, one to a line.
std::string Document(const std::vector<std::string>& lines, std::string_view lineEnd = "\n") {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(lineEnd) + "<Vantrel ver=\"0.1\">";
    text += lineEnd;
    for (const std::string& line : lines)
        text += "  " + line + std::string(lineEnd);
    return text + "</Vantrel>" + std::string(lineEnd);
}

std::vector<std::string> Games(int from, int to) {
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n)
        lines.push_back(Element(n));
    return lines;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The start of the first game's line at or after from, or end when none starts before it.
std::size_t GameLineFrom(std::string_view text, std::size_t from, std::size_t end) {
    const std::size_t found = text.find("\n  <Game", from - 1);
    return found == std::string_view::npos || found + 1 >= end ? end : found + 1;
}

std::vector<std::size_t> ElementLinesOf(std::string_view text) {
    DatabasePieces::LineScan scan;
    scan.Scan(text, 0);
    return scan.ElementLines();
}

struct LoadCase {
    const char* name;
    std::string text;
};

class XmlDatabasePiecesTest : public ::testing::Test {
protected:
    struct Outcome {
        bool loaded = false;
        std::vector<TGame> games;
        bool operator==(const Outcome&) const = default;
    };

    Outcome LoadWith(std::string_view text, const DatabaseReading& reading) {
        const auto path = dir.Write("Vantrel.xml", text);
        TGameList games;
        Outcome outcome;
        outcome.loaded = XmlDatabase::Load(path, games, {}, {}, reading).has_value();
        outcome.games.assign(games.begin(), games.end());
        return outcome;
    }

    test::TempDir dir;
};

// Read in pieces or whole, every document gives the same games, or fails the same way. The cases
// put cuts where they must not fall: into a comment, a CDATA section, an attribute value, a nested
// element, or a document that does not read at all; and element lines that are not one game each.
TEST_F(XmlDatabasePiecesTest, PiecesReadExactlyWhatTheWholeReads) {
    const std::vector<std::string> early = Games(1, 3);
    const std::vector<std::string> late = Games(7, 9);
    const std::vector<LoadCase> cases = {
        {"plain", Document(Games(1, 9))},
        {"CR LF and tabs", Document(Games(1, 9), "\r\n\t")},
        {"comment over the middle",
         Document(Join(Join(early, {"<!--", Element(4), Element(5), Element(6), "-->"}), late))},
        {"CDATA over the middle",
         Document(Join(Join(early, {"<Note><![CDATA[", Element(4), Element(5), "]]></Note>"}), late))},
        {"value over the middle",
         Document(Join(Join(early, {"<Game a=\"one", Element(4), Element(5), "two\"/>"}), late))},
        {"nested element over the middle",
         Document(Join(Join(early, {"<Group>", Element(4), Element(5), Element(6), "</Group>"}), late))},
        {"processing instruction over the middle",
         Document(Join(Join(early, {"<?note", Element(4), Element(5), "?>"}), late))},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Vantrel>\n  <Game a=\"Caf\xE9\"/>\n  " +
                               Element(2) + "\n  " + Element(3) + "\n</Vantrel>\n"},
        {"byte order mark", "\xEF\xBB\xBF" + Document(Games(1, 5))},
        {"no root end", Document(Games(1, 9)).substr(0, Document(Games(1, 9)).rfind("</Vantrel>"))},
        {"other root end", Document(Games(1, 9)).replace(Document(Games(1, 9)).rfind("</Vantrel>"), 10, "</Other>")},
        {"broken game late", Document(Join(Games(1, 8), {"<Game a=\"x\" b=/>"}))},
        {"broken root tag", "<Vantrel ver=\"0.1>\n" + Element(1) + "\n" + Element(2) + "\n</Vantrel>\n"},
        {"unquoted root attribute", "<Vantrel ver=0.1>\n  " + Element(1) + "\n  " + Element(2) + "\n</Vantrel>\n"},
        {"text after the root", Document(Games(1, 6)) + "<!-- done -->\n"},
        {"games sharing a line", Document(Join(early, {Element(4) + Element(5) + Element(6)}))},
        {"a game over several lines",
         Document(Join(Join(early, {"<Game a=\"Long\"", "      a01=\"1\"", "      l=\"" + test::MakeId(4) + "\"/>"}),
                       late))},
        {"the first game on the root's line",
         "<Vantrel ver=\"0.1\">" + Element(1) + "\n  " + Element(2) + "\n</Vantrel>\n"},
        {"text between games", Document(Join(Join(early, {"loose text"}), late))},
        {"empty root", "<Vantrel ver=\"0.1\">\n</Vantrel>\n"},
        {"empty file", ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome whole = LoadWith(c.text, kWhole);
        EXPECT_EQ(LoadWith(c.text, kOneThread), whole);
        EXPECT_EQ(LoadWith(c.text, kTwoThreads), whole);
    }
    EXPECT_TRUE(LoadWith(cases[0].text, kTwoThreads).loaded);
    EXPECT_EQ(LoadWith(cases[0].text, kTwoThreads).games.size(), 9u);
}

// A file of a few megabytes is looked at a block at a time, its root's tags found from its first and
// last bytes alone: whatever lies beyond those, the pieces read what the whole reads.
TEST_F(XmlDatabasePiecesTest, ALargeFileReadsTheSameWhateverSurroundsItsGames) {
    const std::vector<std::string> games = Games(1, 25000);
    const std::string plain = Document(games);
    const std::string longNote(80 << 10, 'n');
    const std::string declaration = plain.substr(0, plain.find('\n') + 1);
    const std::vector<LoadCase> cases = {
        {"plain", plain},
        {"a comment before the root longer than the head",
         declaration + "<!--" + longNote + "-->\n" + plain.substr(declaration.size())},
        {"white space after the root longer than the tail", plain + std::string(80 << 10, ' ') + "\n"},
        {"a comment closing the content longer than the tail", Document(Join(games, {"<!--" + longNote + "-->"}))},
        {"a zero byte past the first block", std::string(plain).replace(plain.size() * 3 / 4, 1, 1, '\0')},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome whole = LoadWith(c.text, kWhole);
        const DatabaseReading pieces{.secondThreadFrom = 0, .startingThreadFrom = 0};
        EXPECT_EQ(LoadWith(c.text, pieces), whole);
        EXPECT_EQ(whole.loaded, c.text.find('\0') == std::string::npos);
    }
    EXPECT_EQ(LoadWith(plain, DatabaseReading{}).games.size(), 25000u);
}

TEST_F(XmlDatabasePiecesTest, PiecesCoverTheContentAndStartAtElementLines) {
    const std::string text = Document(Join(Join(Games(1, 3), {"<!-- note -->", "loose text"}), Games(4, 9)));
    const auto content = DatabasePieces::FindContent(text);
    ASSERT_TRUE(content);
    EXPECT_EQ(text.substr(content->begin - 19, 19), "<Vantrel ver=\"0.1\">");
    EXPECT_EQ(text.substr(content->end, 10), "</Vantrel>");

    const std::size_t gameLine = Element(1).size() + 3;
    for (const std::size_t pieceBytes : {std::size_t(1), gameLine, 3 * gameLine, std::size_t(1) << 20}) {
        SCOPED_TRACE(pieceBytes);
        const auto pieces = DatabasePieces::Cut(ElementLinesOf(text), content->begin, content->end, pieceBytes);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.front().begin, content->begin);
        EXPECT_EQ(pieces.back().end, content->end);
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].begin, pieces[i - 1].end);
            EXPECT_EQ(text[pieces[i].begin - 1], '\n');
            EXPECT_EQ(text.substr(pieces[i].begin, 7), "  <Game");
        }
        // A piece ends at the first element line at least pieceBytes from its start.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_EQ(GameLineFrom(text, pieces[i].begin + pieceBytes, content->end), pieces[i].end);
        std::size_t elementLines = 0;
        for (const DatabasePieces::Piece& piece : pieces)
            elementLines += piece.elementLines;
        EXPECT_EQ(elementLines, 9u);
        if (pieceBytes == 1) {
            EXPECT_EQ(pieces.size(), 9u);
        } else if (pieceBytes > text.size()) {
            EXPECT_EQ(pieces.size(), 1u);
        }
    }
}

// Scanned block by block as a file is read, each block starting where the scan still needs to look,
// a text gives the same element lines as scanned at once, wherever the blocks end: inside a line's
// indentation, between "<" and the name, on a line end.
TEST_F(XmlDatabasePiecesTest, ElementLinesDoNotDependOnWhereTheBlocksEnd) {
    const std::string text = Document(
        Join(Join(Games(1, 3), {"<!-- note -->", "", "  \t", "loose <b/> text", "<a/>"}), Games(4, 6)), "\r\n\t");
    const std::vector<std::size_t> whole = ElementLinesOf(text);
    // The root's line, six games and "<a/>".
    ASSERT_EQ(whole.size(), 8u);
    for (const std::size_t block : {std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(64)}) {
        DatabasePieces::LineScan scan;
        for (std::size_t at = 0;; at = scan.KeepFrom()) {
            const std::string_view window = std::string_view(text).substr(at, block);
            scan.Scan(window, at);
            if (at + window.size() == text.size())
                break;
            ASSERT_GT(scan.KeepFrom(), at) << "the scan moves on with every block of " << block;
        }
        EXPECT_EQ(scan.ElementLines(), whole) << block;
    }
}

TEST_F(XmlDatabasePiecesTest, OnlyThePlainShapeIsCut) {
    const std::string text = Document(Games(1, 9));
    for (const std::string& refused :
         {"\xEF\xBB\xBF" + text, "<!DOCTYPE Vantrel>\n" + text.substr(text.find("<Vantrel")),
          text.substr(0, text.rfind("</Vantrel>")), text + "<!-- after -->", std::string("<Vantrel ver=\"0.1\"/>\n"),
          "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + text.substr(text.find('\n'))})
        EXPECT_FALSE(DatabasePieces::FindContent(refused)) << refused.substr(0, 60);
    EXPECT_TRUE(
        DatabasePieces::FindContent("<?xml version=\"1.0\" encoding=\"utf-8\"?>" + text.substr(text.find('\n'))));
}

// What a load reported: every progress call and every game visited, and whether any came from
// another thread.
struct Reports {
    std::vector<std::pair<int, int>> progress;
    std::vector<std::string> visited;
    bool elsewhere = false;
};

Reports LoadReporting(const std::filesystem::path& path, const DatabaseReading& reading, TGameList& games) {
    Reports reports;
    const auto caller = std::this_thread::get_id();
    EXPECT_TRUE(XmlDatabase::Load(
        path, games,
        [&](int position, int maximum) {
            reports.progress.emplace_back(position, maximum);
            reports.elsewhere |= std::this_thread::get_id() != caller;
        },
        [&](const TGame& game) {
            reports.visited.push_back(game.l);
            reports.elsewhere |= std::this_thread::get_id() != caller;
        },
        reading));
    return reports;
}

std::vector<std::pair<int, int>> Counting(int count) {
    std::vector<std::pair<int, int>> calls;
    for (int position = 0; position <= count; ++position)
        calls.emplace_back(position, count);
    return calls;
}

TEST_F(XmlDatabasePiecesTest, ProgressAndVisitsStayInOrderOnThisThread) {
    TGameList written;
    for (int n = 0; n < 500; ++n)
        written.Append(test::MakeGame(n));
    ASSERT_TRUE(XmlDatabase::Save(dir / "Vantrel.xml", written));
    std::vector<std::string> ids;
    for (const TGame& game : written)
        ids.push_back(game.l);

    const DatabaseReading largerPieces{.pieceBytes = 4096, .secondThreadFrom = 0, .startingThreadFrom = 0};
    for (const DatabaseReading& reading : {kOneThread, kTwoThreads, largerPieces}) {
        SCOPED_TRACE(reading.secondThreadFrom == 0 ? "two threads" : "one thread");
        TGameList games;
        const Reports reports = LoadReporting(dir / "Vantrel.xml", reading, games);
        EXPECT_FALSE(reports.elsewhere);
        EXPECT_EQ(reports.progress, Counting(500));
        EXPECT_EQ(reports.visited, ids);
        EXPECT_TRUE(std::equal(games.begin(), games.end(), written.begin(), written.end()));
    }
}

// Loads on several threads at once share one helper thread: those that find it taken read alone,
// and all read the same games.
TEST_F(XmlDatabasePiecesTest, LoadsOnSeveralThreadsAtOnceReadTheSameGames) {
    TGameList written;
    for (int n = 0; n < 300; ++n)
        written.Append(test::MakeGame(n));
    ASSERT_TRUE(XmlDatabase::Save(dir / "Vantrel.xml", written));

    const DatabaseReading reading{.pieceBytes = 2048, .secondThreadFrom = 0, .startingThreadFrom = 0};
    std::atomic<int> wrong = 0;
    std::vector<std::thread> loaders;
    for (int t = 0; t < 4; ++t)
        loaders.emplace_back([&] {
            for (int round = 0; round < 10; ++round) {
                TGameList games;
                const bool loaded = XmlDatabase::Load(dir / "Vantrel.xml", games, {}, {}, reading).has_value();
                if (!loaded || !std::equal(games.begin(), games.end(), written.begin(), written.end()))
                    ++wrong;
            }
        });
    for (std::thread& loader : loaders)
        loader.join();
    EXPECT_EQ(wrong, 0);
}

// A document whose last piece turns out not to read on its own is read again whole: its progress
// starts over, and each game is visited once. Read on one thread, every game read before the
// failing one has been reported first; on two, the other thread may have read them unreported.
TEST_F(XmlDatabasePiecesTest, ADocumentReadAgainWholeVisitsEachGameOnce) {
    const auto path = dir.Write("Vantrel.xml", Document(Join(Games(1, 6), {Element(7) + Element(8)})));
    for (const DatabaseReading& reading : {kOneThread, kTwoThreads}) {
        const bool oneThread = reading.secondThreadFrom == kNever;
        SCOPED_TRACE(oneThread ? "one thread" : "two threads");
        TGameList games;
        const Reports reports = LoadReporting(path, reading, games);
        ASSERT_EQ(games.Size(), 8u);
        EXPECT_EQ(reports.visited.size(), 8u);
        EXPECT_EQ(reports.visited.front(), test::MakeId(1));
        EXPECT_EQ(reports.visited.back(), test::MakeId(8));
        ASSERT_GE(reports.progress.size(), Counting(8).size());
        const auto startOver = reports.progress.end() - 9;
        EXPECT_EQ(std::vector(startOver, reports.progress.end()), Counting(8));
        // Before starting over, the pieces count the seven element lines, in order.
        const std::vector before(reports.progress.begin(), startOver);
        const std::vector sevenLines = Counting(7);
        ASSERT_LE(before.size(), sevenLines.size());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), sevenLines.begin()));
        if (oneThread) {
            EXPECT_EQ(before, sevenLines);
        }
    }
}

} // namespace
} // namespace vantrel
