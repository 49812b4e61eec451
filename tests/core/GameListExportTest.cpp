/*
 * Tests the CSV export of the game list. CsvField quotes a field only when it holds a comma, a
 * double quote, CR or LF, and doubles inner quotes. Csv writes a header of nine captions and then
 * one record per shown row, each line ended by CR LF. ShownRows filters and sorts GameRow values,
 * SaveCsv writes the result to a file, and SectionNamed finds a column by its caption.
 */
#include "core/lists/GameListExport.h"

#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(GameListExportTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Halo", "Halo"},
        {" spaced ", " spaced "},
        {"semi;colon 'single'", "semi;colon 'single'"},
        {"Für Elise ゲーム", "Für Elise ゲーム"},
        {"Tom Clancy's Rainbow Six, Black Arrow", "\"Tom Clancy's Rainbow Six, Black Arrow\""},
        {"The \"Best\" Game", "\"The \"\"Best\"\" Game\""},
        {"\"", "\"\"\"\""},
        {"first\nsecond", "\"first\nsecond\""},
        {"first\r\nsecond", "\"first\r\nsecond\""},
        {"lone\rreturn", "\"lone\rreturn\""},
        {"\",\n", "\"\"\",\n\""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(GameListExport::CsvField(text), expected) << ::testing::PrintToString(text);
}

TGame Game(int seed, std::string title) {
    TGame game = test::MakeGame(seed);
    game.a = std::move(title);
    return game;
}

TEST(GameListExportTest, RecordsFollowTheShownColumnsAndEndWithCrLf) {
    TGame game = Game(1, "Jet Set, \"Future\"");
    game.b = "02/25/2002";
    const std::vector<GameRow> rows = {GameRow::FromGame(game)};
    const std::vector<const GameRow*> shown = {&rows[0]};
    EXPECT_EQ(GameListExport::Csv(shown),
              "Titles,Release,Origins,Genre,Publisher,Developer,Rating,Players,ESRB\r\n"
              "\"Jet Set, \"\"Future\"\"\",02/25/2002,USA,Genre 1,Publisher 1,Developer 1,6.5,1-4,Teen\r\n");
    // With no rows only the header line is written.
    EXPECT_EQ(GameListExport::Csv({}), "Titles,Release,Origins,Genre,Publisher,Developer,Rating,Players,ESRB\r\n");

    // The captions come in section order, yet the header puts the third before the second. So the
    // CSV swaps those two columns, and captions are quoted like any field.
    GameListColumns::Captions german = {"Titel",    "Herkunft", "Erscheinen", "Genre", "Verlag",
                                        "Studio,X", "Wertung",  "Spieler",    "ESRB"};
    EXPECT_EQ(GameListExport::Csv({}, german),
              "Titel,Erscheinen,Herkunft,Genre,Verlag,\"Studio,X\",Wertung,Spieler,ESRB\r\n");
}

// Fill order: delta, Alpha, charlie, bravo, echo.
std::vector<GameRow> SampleRows() {
    struct Sample {
        const char* title;
        const char* origin;
        const char* release;
        const char* genre;
        const char* rating;
    };
    const Sample samples[] = {
        {"delta", "Japan", "11/15/2001", "Racing", "9.5"},   {"Alpha", "USA", "02/01/2004", "Shooter", "10"},
        {"charlie", "France", "soon", "Racing", "n/a"},      {"bravo", "Germany", "1/9/2003", "Sports", "7"},
        {"echo", "Canada", "12/31/2003", "Shooter", "8.25"},
    };
    std::vector<GameRow> rows;
    int seed = 0;
    for (const Sample& sample : samples) {
        TGame game = Game(++seed, sample.title);
        game.c = sample.origin;
        game.b = sample.release;
        game.d = sample.genre;
        game.g = sample.rating;
        rows.push_back(GameRow::FromGame(game));
    }
    return rows;
}

TEST(GameListExportTest, ShownRowsAreFilteredAndOrderedAsTheListsOrderThem) {
    struct Case {
        std::string filter;
        GameListExport::Order order;
        std::vector<std::string> titles;
    };
    // Dates and ratings sort by value, with unreadable text last when ascending, and descending
    // reverses that fully. Section 1 is not ordered at all. Equal genres in section 3 keep fill
    // order in both directions. Filters ignore case and surrounding spaces, match part of a text,
    // and look beyond the shown columns, as publisher 4 finds bravo.
    const Case cases[] = {
        {"", {0, true}, {"Alpha", "bravo", "charlie", "delta", "echo"}},
        {"", {0, false}, {"echo", "delta", "charlie", "bravo", "Alpha"}},
        {"", {2, true}, {"delta", "bravo", "echo", "Alpha", "charlie"}},
        {"", {2, false}, {"charlie", "Alpha", "echo", "bravo", "delta"}},
        {"", {6, true}, {"bravo", "echo", "delta", "Alpha", "charlie"}},
        {"", {1, true}, {"delta", "Alpha", "charlie", "bravo", "echo"}},
        {"", {1, false}, {"delta", "Alpha", "charlie", "bravo", "echo"}},
        {"", {3, true}, {"delta", "charlie", "Alpha", "echo", "bravo"}},
        {"", {3, false}, {"bravo", "Alpha", "echo", "delta", "charlie"}},
        {"  RACING ", {0, true}, {"charlie", "delta"}},
        {"publisher 4", {0, true}, {"bravo"}},
        {"SHOOT", {0, false}, {"echo", "Alpha"}},
        {"nothing like it", {0, true}, {}},
    };
    const std::vector<GameRow> rows = SampleRows();
    for (const Case& c : cases) {
        std::vector<std::string> titles;
        for (const GameRow* row : GameListExport::ShownRows(rows, GameRowFilter(c.filter), c.order))
            titles.push_back(row->title);
        EXPECT_EQ(titles, c.titles) << "filter \"" << c.filter << "\", section " << c.order.section
                                    << (c.order.ascending ? " ascending" : " descending");
    }
}

TEST(GameListExportTest, SavingReplacesTheFileWithTheCsv) {
    test::TempDir dir;
    dir.Write("list.csv", "older and longer content");
    const std::vector<GameRow> rows = SampleRows();
    // The default order and a filter leave one row. The older, longer file must be replaced
    // completely, and a missing folder makes the save fail.
    const auto shown = GameListExport::ShownRows(rows, GameRowFilter("bravo"), {});
    ASSERT_TRUE(GameListExport::SaveCsv(dir / "list.csv", shown, GameListColumns::EnglishCaptions()));
    EXPECT_EQ(dir.Read("list.csv"), GameListExport::Csv(shown));
    EXPECT_FALSE(GameListExport::SaveCsv(dir / "missing" / "list.csv", shown, GameListColumns::EnglishCaptions()));
}

TEST(GameListExportTest, ColumnsAreFoundByTheirCaptionsIgnoringCase) {
    EXPECT_EQ(GameListColumns::SectionNamed("titles"), 0u);
    EXPECT_EQ(GameListColumns::SectionNamed("ORIGINS"), 1u);
    EXPECT_EQ(GameListColumns::SectionNamed("Release"), 2u);
    EXPECT_EQ(GameListColumns::SectionNamed("esrb"), 8u);
    // The lookup ignores case but needs the whole caption, so a singular form or a trailing space
    // finds nothing.
    for (const char* unknown : {"", "Title", "Titles ", "Region"})
        EXPECT_FALSE(GameListColumns::SectionNamed(unknown)) << unknown;
}

} // namespace
} // namespace vantrel
