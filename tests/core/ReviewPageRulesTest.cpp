/*
 * Tests the rules that turn a scanned review page into eight lines: release date, country, genre,
 * publisher, developer, rating, players and ESRB rating. Each rule looks for a label in the joined
 * page text, or in the tag texts, and reads a fixed shape after it. The rule gives an empty line
 * when the label or the shape is missing. ReviewLines puts the lines in that order, with the
 * country "USA" in both cases shown. A UTF-8 copy and a Windows-1252 copy of the same page give
 * the same lines.
 */
#include "core/research/ReviewPageRules.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel::research {
namespace {

TEST(ReviewPageRulesTest, ReleaseDateReadsMonthDayAndYear) {
    // The month must be a title-case three-letter name: "Sept" or "nov" leaves the month empty but
    // keeps day and year. The day is padded to two digits. The whole date is refused unless
    // "Release Date: " is followed by a day, a comma and a year.
    const struct {
        const char* pageText;
        const char* line;
    } cases[] = {
        {"Release Date: Nov 5, 2004 Buy It ", "11/05/2004"},
        {"x Release Date: Jan 15, 2003 ", "01/15/2003"},
        {"Release Date: Dec 31, 1999 ", "12/31/1999"},
        {"Release Date: Sept 15, 2004 ", "/15/2004"},
        {"Release Date: nov 5, 2004 ", "/05/2004"},
        {"Release Date: May 07, 2005 ", "05/07/2005"},
        {"Release Date: TBA ", ""},
        {"Release Date: Nov 5th, 2004 ", ""},
        {"Release Date: Nov 5 ", ""},
        {"Release Date:Nov 5, 2004 ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReleaseDateLine(c.pageText), c.line) << c.pageText;
}

TEST(ReviewPageRulesTest, GenreNeedsTheLabelAndTheCategoryLink) {
    // The category runs from "games&category=" in the link text to the next "&", and the genre
    // runs from "Genre: " to " Release Date:". Either one is empty when its end marker is missing.
    // The line is empty without the "Genre: " label or without a link holding "games&category=".
    const std::string tags = "a href=\"/search.html?type=games&category=Sports&sort=1\"\r\n/a";
    EXPECT_EQ(GenreLine("Genre: Racing Release Date: Nov 5, 2004 ", tags), "Sports > Racing");
    EXPECT_EQ(GenreLine("Genre: Action Adventure Release Date: ", tags), "Sports > Action Adventure");
    EXPECT_EQ(GenreLine("Genre: Racing ", tags), "Sports > ");
    EXPECT_EQ(GenreLine("Genre: Racing Release Date: ", "a href=\"/?games&category=Sports\""), " > Racing");
    EXPECT_EQ(GenreLine("Racing Release Date: ", tags), "");
    EXPECT_EQ(GenreLine("Genre: Racing Release Date: ", "a href=\"/?category=Sports&x\""), "");
}

TEST(ReviewPageRulesTest, PublisherAndDeveloperAreSplitAtTheComma) {
    // The names lie between "By: " and " Genre: ", split at " , ", with &amp; decoded and each
    // name cleaned. Both names are empty when either label is missing.
    const struct {
        const char* pageText;
        const char* publisher;
        const char* developer;
    } cases[] = {
        {"By: Microsoft , Bungie Studios Genre: Action ", "Microsoft", "Bungie Studios"},
        {"By: Atari Int. , Eden Ent Genre: ", "Atari Interactive", "Eden Entertainment"},
        {"By: Bungie Genre: ", "", "ungie"},
        {"By: A &amp; B , C Genre: ", "A & B", "C"},
        {"By: Fran\u00E7ais , \u00C9quipe Genre: ", "Fran\u00E7ais", "\u00C9quipe"},
        {"By: Microsoft , Bungie ", "", ""},
        {"Microsoft , Bungie Genre: ", "", ""},
    };
    for (const auto& c : cases) {
        const Companies companies = CompanyLines(c.pageText);
        EXPECT_EQ(companies.publisher, c.publisher) << c.pageText;
        EXPECT_EQ(companies.developer, c.developer) << c.pageText;
    }
}

TEST(ReviewPageRulesTest, CompanyNamesLoseTheirAbbreviatedEnding) {
    // Int, Ent, Dev, Ltd and Prod are written out with or without a dot, while Inc and Soft are
    // written out only with a dot. A name such as "Intelligent" that merely starts like an
    // abbreviation stays as it is.
    const struct {
        const char* name;
        const char* cleaned;
    } cases[] = {
        {"Atari Int.", "Atari Interactive"},
        {"Atari Int", "Atari Interactive"},
        {"Midway Ent", "Midway Entertainment"},
        {"Midway Ent.", "Midway Entertainment"},
        {"Ubi Dev.", "Ubi Development"},
        {"Ubi Dev", "Ubi Development"},
        {"Codies Ltd.", "Codies Limited"},
        {"Codies Ltd", "Codies Limited"},
        {"Sega Prod.", "Sega Productions"},
        {"Sega Prod", "Sega Productions"},
        {"Acme Inc.", "Acme Incorporated"},
        {"Acme Inc", "Acme Inc"},
        {"Bio Soft.", "Bio Software"},
        {"Bio Soft", "Bio Soft"},
        // Every occurrence of the abbreviation that ends the name is written out, and only that one.
        {"Int. Games Int.", "Interactive Games Interactive"},
        {"Ent. Dev", "Ent. Development"},
        {"Black &amp; White Ent.", "Black & White Entertainment"},
        {"Intelligent", "Intelligent"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanCompanyName(c.name), c.cleaned) << c.name;
}

TEST(ReviewPageRulesTest, RatingAndPlayersFollowTheirLabels) {
    // At most three characters after "Buy It " are taken: "8.7 Superb" gives "8.7", and "9 " keeps
    // its space because only two characters are left.
    EXPECT_EQ(RatingLine("Buy It 8.7 Superb "), "8.7");
    EXPECT_EQ(RatingLine("Buy It 9 "), "9 ");
    EXPECT_EQ(RatingLine("Buy It "), "");
    EXPECT_EQ(RatingLine("Buy 8.7 "), "");

    // The value runs from after the one character that follows "Players:" to the next space, so
    // "Players: 2" with no space after it gives nothing.
    EXPECT_EQ(PlayersLine("Players: 1-4 Online "), "1-4");
    EXPECT_EQ(PlayersLine("Players:\u00A01-4 "), "1-4") << "the character after the label may be any one";
    EXPECT_EQ(PlayersLine("Players: "), "");
    EXPECT_EQ(PlayersLine("Players: 2"), "");
    EXPECT_EQ(PlayersLine("Number of players 2 "), "");
}

TEST(ReviewPageRulesTest, EsrbIsTheAltTextBeforeTheClassMarker) {
    // The alt text of the first tag whose alt comes before a class value starting with esrb is
    // used. An alt placed after the class, or a class that is not esrb, gives nothing.
    const struct {
        std::vector<std::string> tags;
        const char* line;
    } cases[] = {
        {{"img src=x", "img alt=\"T\" class=\"esrb_t\" src=t.gif"}, "T"},
        {{"img alt=\"Mature\" width=1 class=\"esrbicon\""}, "Mature"},
        {{"img alt=\"E\" class=\"esrb\"", "img alt=\"M\" class=\"esrb\""}, "E"},
        {{"img class=\"esrb\" alt=\"M\""}, ""},
        {{"img alt=\"M\" class=\"rating\""}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EsrbLine(c.tags), c.line) << (c.tags.empty() ? "" : c.tags.back());
}

TEST(ReviewPageRulesTest, AReviewPageGivesLinesZeroToSevenInEitherEncoding) {
    const std::vector<std::string> expected = {
        "11/05/2004",
        "USA",
        "Action > First-Person Shooter",
        "Les Jeux Fran\u00E7ais Interactive",
        "Bungie & Friends Software",
        "8.7",
        "",
        "M",
    };
    // Both copies of the page must give identical lines, so decoding happens before any rule reads
    // the text.
    for (const char* name : {"research/review-utf8.html", "research/review-1252.html"})
        EXPECT_EQ(ReviewLines(ReviewPageScanner::ScanPage(test::ReadTestData(name))), expected) << name;
}

TEST(ReviewPageRulesTest, AnEmptyPageGivesEightLinesWithOnlyTheCountry) {
    // The country line needs nothing from the page, so an empty scan still fills it.
    EXPECT_EQ(ReviewLines(ScannedPage{}), (std::vector<std::string>{"", "USA", "", "", "", "", "", ""}));
}

} // namespace
} // namespace vantrel::research
