/*
 * Checks MessageTable lookups, the English default texts, and how FormatMessage fills %s
 * placeholders.
 */
#include "core/settings/MessageTable.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(MessageTableTest, LooksUpTheFirstLineIgnoringLetterCase) {
    MessageTable table;
    table.Add("STR_TITLES", "Titles");
    // Add keeps both lines although their names differ only in letter case, and lookups then find
    // the first of them.
    table.Add("str_titles", "Second");
    EXPECT_EQ(table.Text("Str_Titles"), "Titles");
    EXPECT_EQ(table.Text("STR_UNKNOWN"), "");
    EXPECT_FALSE(table.Contains("STR_UNKNOWN"));

    // Set replaces the text of the existing line rather than adding one, and a name not yet
    // present is appended at the end.
    table.Set("STR_TITLES", "Titel");
    EXPECT_EQ(table.Text("STR_TITLES"), "Titel");
    EXPECT_EQ(table.Entries().size(), 2u);
    table.Set("STR_NEW", "Neu");
    EXPECT_EQ(table.Entries().back(), (MessageTable::Entry{"STR_NEW", "Neu"}));
}

TEST(MessageTableTest, EnglishDefaultsHoldEveryRunTimeText) {
    const auto& defaults = MessageTable::EnglishDefaults();
    // The 27 of the windows' run-time texts, and three notices of files that could not be read or
    // written.
    EXPECT_EQ(defaults.size(), 36u);
    MessageTable table;
    for (const auto& [name, text] : defaults) {
        EXPECT_TRUE(name.starts_with("STR_")) << name;
        // Checking Contains before each Add catches any name given twice, with letter case
        // ignored.
        EXPECT_FALSE(table.Contains(name)) << "duplicate " << name;
        table.Add(name, text);
    }
    EXPECT_EQ(table.Text("STR_LOADING_GAMES"), "Now loading game %s of %s.");
}

TEST(FormatMessageTest, FillsPlaceholdersInOrder) {
    EXPECT_EQ(FormatMessage("Now loading game %s of %s.", {"3", "10"}), "Now loading game 3 of 10.");
    // Placeholders are filled left to right, those beyond the supplied values stay as written, and
    // %% is not collapsed.
    EXPECT_EQ(FormatMessage("%s%%s", {"a"}), "a%%s");
    EXPECT_EQ(FormatMessage("no %s here %s", {"one"}), "no one here %s");
}

} // namespace
} // namespace vantrel
