/*
 * Checks MyGamesCollection, which keeps collected games as lines of mygames.dat in the media
 * folder and maps them onto a game list. Saving writes one line per value, each ended by CR LF.
 * Positions gives the list indexes of the saved lines in file order and skips lines that match no
 * game. Checks marks each row while ignoring letter case, and gives nullopt when the file is
 * missing.
 */
#include "core/database/MyGamesCollection.h"

#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

class MyGamesCollectionTest : public ::testing::Test {
protected:
    // Three fixture games, numbered 1 to 3, form the list that every test matches against.
    MyGamesCollectionTest() {
        for (int number = 1; number <= 3; ++number)
            games.Append(test::MakeGame(number));
    }

    test::TempDir dir;
    MediaPaths paths{dir.Path()};
    MyGamesCollection collection{paths};
    TGameList games;
};

TEST_F(MyGamesCollectionTest, AMissingFileHoldsNothingAndChangesNoCheck) {
    EXPECT_FALSE(collection.Exists());
    EXPECT_TRUE(collection.Positions(games).empty());
    EXPECT_EQ(collection.Checks({games[0].l}, true), std::nullopt);
}

TEST_F(MyGamesCollectionTest, SavedIdsComeBackInTheirOrder) {
    // A line that matches no game is saved as given but yields no position.
    ASSERT_TRUE(collection.Save({games[2].l, "not a game of the list", games[0].l}));
    EXPECT_TRUE(collection.Exists());
    EXPECT_EQ(dir.Read("mygames.dat"), games[2].l + "\r\nnot a game of the list\r\n" + games[0].l + "\r\n");
    EXPECT_EQ(collection.Positions(games), (std::vector<std::size_t>{2, 0}));
}

TEST_F(MyGamesCollectionTest, ChecksMarkTheCollectedOrTheOtherRowsWhateverTheLetterCase) {
    std::string upper = games[1].l;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    dir.Write("mygames.dat", upper + "\r\n");
    const std::vector<std::string> ids{games[0].l, games[1].l, games[2].l};
    EXPECT_EQ(collection.Checks(ids, true), (std::vector<bool>{false, true, false}));
    // With false the marks are inverted, so the rows outside the collection are the ones marked.
    EXPECT_EQ(collection.Checks(ids, false), (std::vector<bool>{true, false, true}));
}

TEST_F(MyGamesCollectionTest, TitlesDecideWhetherAGameIsCollectedAlready) {
    const std::vector<std::string_view> titles{"Halo", "Fable"};
    EXPECT_TRUE(MyGamesCollection::HoldsTitle(titles, "Fable"));
    // Unlike Checks, HoldsTitle compares titles exactly, letter case included.
    EXPECT_FALSE(MyGamesCollection::HoldsTitle(titles, "fable")) << "titles compare exactly";
    EXPECT_FALSE(MyGamesCollection::HoldsTitle({}, "Halo"));
}

} // namespace
} // namespace vantrel
