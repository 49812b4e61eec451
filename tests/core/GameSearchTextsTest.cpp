/*
 * Checks that GameSearchTexts keeps, for every row position, the same text
 * GameRowFilter::SearchText gives for that row, through Assign, Update, Insert at the front,
 * middle and end, Erase and reassignment.
 */
#include "core/lists/GameSearchTexts.h"

#include "core/lists/GameRowFilter.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

GameRow Row(std::string title, std::string publisher) {
    GameRow row;
    row.title = std::move(title);
    row.columns[3] = std::move(publisher);
    return row;
}

// Compares position by position, so a text left at its old place after an insert or erase shows up
// as a mismatch.
void ExpectTextsOf(const GameSearchTexts& texts, const std::vector<GameRow>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(texts.Text(row), GameRowFilter::SearchText(rows[row])) << "row " << row;
}

TEST(GameSearchTextsTest, EachRowKeepsItsTextThroughChanges) {
    std::vector<GameRow> rows = {Row("Alpha", "Kestrel"), Row("Beta", "Über Soft"), Row("", "")};
    GameSearchTexts texts;
    texts.Assign(rows);
    ExpectTextsOf(texts, rows);

    rows[1] = Row("BETA 2", "Bluefen Games");
    texts.Update(1, rows[1]);
    ExpectTextsOf(texts, rows);

    const std::vector<GameRow> added = {Row("Gamma", "Redmarch"), Row("Delta", "Nordvik")};
    rows.insert(rows.begin() + 1, added.begin(), added.end());
    texts.Insert(1, added);
    ExpectTextsOf(texts, rows);
    rows.push_back(Row("Omega", "Halberd"));
    texts.Insert(rows.size() - 1, std::span(rows).last(1));
    ExpectTextsOf(texts, rows);

    rows.erase(rows.begin(), rows.begin() + 2);
    texts.Erase(0, 2);
    ExpectTextsOf(texts, rows);

    // Assigning no rows empties the texts, and the insert at position 0 then checks that an empty
    // list takes new rows.
    texts.Assign({});
    rows = {Row("Only", "One")};
    texts.Insert(0, rows);
    ExpectTextsOf(texts, rows);
}

} // namespace
} // namespace vantrel
