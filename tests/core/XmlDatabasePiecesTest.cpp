#include "database/DatabaseHalves.h"
#include "database/XmlDatabase.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

constexpr std::size_t kAlwaysHalves = 0;
constexpr std::size_t kNeverHalves = std::numeric_limits<std::size_t>::max();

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

struct LoadCase {
    const char* name;
    std::string text;
};

class XmlDatabaseHalvesTest : public ::testing::Test {
protected:
    struct Outcome {
        bool loaded = false;
        std::vector<TGame> games;
        bool operator==(const Outcome&) const = default;
    };

    Outcome LoadWith(std::string_view text, std::size_t halvesFrom) {
        const auto path = dir.Write("Vantrel.xml", text);
        TGameList games;
        Outcome outcome;
        outcome.loaded = XmlDatabase::Load(path, games, {}, {}, halvesFrom).has_value();
        outcome.games.assign(games.begin(), games.end());
        return outcome;
    }

    test::TempDir dir;
};

// Read in halves or whole, every document gives the same games, or fails the same way. The
// cases put the cut where it must not fall: into a comment, a CDATA section, an attribute value,
// a nested element, or a document that does not read at all.
TEST_F(XmlDatabaseHalvesTest, HalvesReadExactlyWhatTheWholeReads) {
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
        {"empty root", "<Vantrel ver=\"0.1\">\n</Vantrel>\n"},
        {"empty file", ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome whole = LoadWith(c.text, kNeverHalves);
        EXPECT_EQ(LoadWith(c.text, kAlwaysHalves), whole);
    }
    EXPECT_TRUE(LoadWith(cases[0].text, kAlwaysHalves).loaded);
    EXPECT_EQ(LoadWith(cases[0].text, kAlwaysHalves).games.size(), 9u);
}

TEST_F(XmlDatabaseHalvesTest, TheCutFallsOnAnElementLineNearTheMiddle) {
    const std::string text = Document(Games(1, 9));
    const auto halves = DatabaseHalves::Find(text);
    ASSERT_TRUE(halves);
    EXPECT_EQ(text.substr(halves->contentBegin - 19, 19), "<Vantrel ver=\"0.1\">");
    EXPECT_EQ(text.substr(halves->contentEnd, 10), "</Vantrel>");
    // The first element line after the middle of the content.
    EXPECT_EQ(text.substr(halves->split, Element(6).size()), Element(6));

    // A cut inside a comment is still offered; the halves then fail to read and the whole is read.
    const std::string commented =
        Document(Join(Join(Games(1, 3), {"<!--", Element(4), Element(5), Element(6), "-->"}), Games(7, 9)));
    const auto inside = DatabaseHalves::Find(commented);
    ASSERT_TRUE(inside);
    EXPECT_LT(commented.find("<!--"), inside->split);
    EXPECT_GT(commented.find("-->"), inside->split);

    for (const std::string& refused :
         {"\xEF\xBB\xBF" + text, "<!DOCTYPE Vantrel>\n" + text.substr(text.find("<Vantrel")),
          text.substr(0, text.rfind("</Vantrel>")), text + "<!-- after -->", std::string("<Vantrel ver=\"0.1\"/>\n"),
          "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + text.substr(text.find('\n'))})
        EXPECT_FALSE(DatabaseHalves::Find(refused)) << refused.substr(0, 60);
}

TEST_F(XmlDatabaseHalvesTest, ProgressAndVisitsStayInOrderOnThisThread) {
    TGameList written;
    for (int n = 0; n < 500; ++n)
        written.Append(test::MakeGame(n));
    ASSERT_TRUE(XmlDatabase::Save(dir / "Vantrel.xml", written));

    std::vector<int> positions;
    std::vector<std::string> visited;
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    TGameList games;
    ASSERT_TRUE(XmlDatabase::Load(
        dir / "Vantrel.xml", games,
        [&](int position, int maximum) {
            EXPECT_EQ(maximum, 500);
            positions.push_back(position);
            elsewhere |= std::this_thread::get_id() != caller;
        },
        [&](const TGame& game) {
            visited.push_back(game.l);
            elsewhere |= std::this_thread::get_id() != caller;
        },
        kAlwaysHalves));
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(positions.size(), 501u);
    for (int i = 0; i <= 500; ++i)
        EXPECT_EQ(positions[static_cast<std::size_t>(i)], i);
    ASSERT_EQ(visited.size(), 500u);
    for (std::size_t i = 0; i < 500; ++i)
        EXPECT_EQ(visited[i], written[i].l);
    EXPECT_TRUE(std::equal(games.begin(), games.end(), written.begin(), written.end()));
}

} // namespace
} // namespace vantrel
