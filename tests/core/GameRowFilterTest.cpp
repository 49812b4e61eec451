/*
 * Checks GameRowFilter on one fixed row. A word matches when, trimmed and with only A to Z
 * lowered, it lies inside the title or inside one column. A word narrows a previous one when it
 * contains it. Each match case runs through both Matches overloads, the one given no text and the
 * one given SearchText computed ahead.
 */
#include "core/lists/GameRowFilter.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

GameRow Row(std::string title, std::array<std::string, GameRow::kColumnTexts> columns) {
    GameRow row;
    row.title = std::move(title);
    row.columns = std::move(columns);
    return row;
}

const GameRow kRow = Row("Ragnarök: Straßen", {"USA", "02/01/2003", "Role-Playing", "Maison Pivoine Games",
                                               "Nordvik Studios", "8.5", "1-4", "Teen"});

TEST(GameRowFilterTest, AWordMatchesInsideAnyOneText) {
    struct Case {
        std::string word;
        bool matches;
    };
    // Upper-case Ö is not lowered, so RAGNARÖK misses while RAGNARöK hits, and ß never equals SS.
    // Words reaching across two texts, such as games nord or 1-4teen, miss. A word holding a zero
    // byte misses too, although zero bytes sit between the texts.
    const Case cases[] = {
        {"", true},
        {"   ", true},
        {"ragnar", true},
        {"RAGNARÖK", false},
        {"ragnarök", true},
        {"Ö", false},
        {"ö", true},
        {"RAGNARöK", true},
        {"RAGNARÖK: STRASSEN", false},
        {"straßen", true},
        {"  usa\t", true},
        {"02/01", true},
        {"role-p", true},
        {"games nord", false},
        {"teen ", true},
        {"straßenusa", false},
        {"tee", true},
        {"1-4teen", false},
        {"pivoine games", true},
        {"nordvik studios8", false},
        {std::string("usa\0", 4), false},
        {std::string("\0usa", 4), false},
        {"Nothing", false},
    };
    const std::string searchText = GameRowFilter::SearchText(kRow);
    for (const Case& c : cases) {
        const GameRowFilter filter(c.word);
        EXPECT_EQ(filter.Matches(kRow), c.matches) << '"' << c.word << '"';
        EXPECT_EQ(filter.Matches(kRow, searchText), c.matches) << "in one text: \"" << c.word << '"';
    }
}

TEST(GameRowFilterTest, TheSearchTextLowersOnlyAToZ) {
    using namespace std::string_literals;
    // A zero byte comes before each of the nine texts. The s suffix keeps those embedded zeros in
    // the expected string, which a plain literal would end at the first one.
    EXPECT_EQ(GameRowFilter::SearchText(Row("ÉLAN Vital", {"A", "", "", "", "", "", "", "Ü"})),
              "\0Élan vital\0a\0\0\0\0\0\0\0Ü"s);
}

TEST(GameRowFilterTest, AWordNarrowsWhenItContainsThePreviousWord) {
    struct Case {
        const char* previous;
        const char* word;
        bool narrows;
    };
    // Containment is judged after trimming and lowering A to Z only, so PUZ narrows to puzzle but
    // é does not narrow to ÉÉ. An empty previous word is narrowed by any word, while an empty new
    // word narrows only an empty one.
    const Case cases[] = {
        {"", "a", true},          {"", "", true},         {"puz", "puzzle", true},
        {"PUZ", "puzzle", true},  {"zz", "puzzle", true}, {" puzzle ", "puzzle", true},
        {"puzzle", "puz", false}, {"puzzle", "", false},  {"abc", "abd", false},
        {"ab", "xaby", true},     {"é", "ÉÉ", false},     {"É", "xÉ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameRowFilter(c.word).Narrows(GameRowFilter(c.previous)), c.narrows)
            << '"' << c.previous << "\" then \"" << c.word << '"';
}

} // namespace
} // namespace vantrel
