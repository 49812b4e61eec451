/*
 * Checks that every way of writing the XML database gives exactly the text pugixml saves for the
 * same games built as one whole tree: serializing a list, serializing a span, saving to a file,
 * and saving a one-game file. SavedTree builds that reference text. TrickyGames supplies the
 * inputs, so that escaping, control bytes, line breaks, a very long value and an empty game are
 * all compared as well.
 */
#include "core/database/GameFields.h"
#include "core/database/XmlDatabase.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>

namespace vantrel {
namespace {

// What pugixml saves for the document built whole as a tree: the writers must give exactly this.
std::string SavedTree(const std::vector<TGame>& games) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("Vantrel");
    root.append_attribute("ver") = "0.1";
    for (const TGame& game : games) {
        pugi::xml_node element = root.append_child("Game");
        // Attributes follow WritingOrder, so a writer that emits the fields in any other order
        // fails the comparison.
        for (const GameField* field : WritingOrder())
            element.append_attribute(field->code.data()).set_value((game.*(field->member)).c_str());
    }
    std::ostringstream text;
    // The two-space indent and format_default fix the expected layout, down to the declaration and
    // the line breaks.
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

std::vector<TGame> TrickyGames() {
    TGame tricky = test::MakeGame(1);
    tricky.a = "Caf\xC3\xA9 & <Friends> \"quoted\" 'single' \x01\x1F\x7F";
    tricky.j = "Line\nTab\there\r\nCR\rend  ";
    TGame longer = test::MakeGame(2);
    longer.k = std::string(20000, 'k') + "&";
    TGame shorter = test::MakeGame(3);
    shorter.a = "A";
    // A long value followed by shorter ones and an empty game checks that nothing from an earlier
    // game carries into a later one.
    return {tricky, longer, shorter, TGame{}, test::MakeGame(4)};
}

TEST(XmlDatabaseWriterTest, TheDocumentIsTheOnePugixmlSavesForTheWholeTree) {
    const std::vector<TGame> games = TrickyGames();
    // count runs from 0 to 5, so the empty list, which is only the declaration and an empty root,
    // is checked too.
    for (std::size_t count = 0; count <= games.size(); ++count) {
        const std::vector<TGame> some(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(count));
        TGameList list;
        for (const TGame& game : some)
            list.Append(game);
        EXPECT_EQ(XmlDatabase::Serialize(list), SavedTree(some)) << count << " games";
        EXPECT_EQ(XmlDatabase::Serialize(std::span<const TGame>(some)), SavedTree(some)) << count << " games";

        test::TempDir dir;
        ASSERT_TRUE(XmlDatabase::Save(dir / "db.xml", list));
        EXPECT_EQ(dir.Read("db.xml"), SavedTree(some)) << count << " games";
    }
}

TEST(XmlDatabaseWriterTest, AOneGameFileIsTheTreeOfThatGame) {
    test::TempDir dir;
    const TGame game = TrickyGames().front();
    ASSERT_TRUE(XmlDatabase::SaveGameFile(dir / "one.xml", game));
    EXPECT_EQ(dir.Read("one.xml"), SavedTree({game}));
}

} // namespace
} // namespace vantrel
