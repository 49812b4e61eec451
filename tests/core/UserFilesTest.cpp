/*
 * Checks UserFiles and MediaPaths inside a temporary folder. The cases cover the fixed media
 * subfolder layout, path building only for well-formed ids, and the CR LF line format of
 * mygames.dat, mynotes.txt and per-game notes. They also cover matching collection lines to games.
 * Each test reads and plants files through the fixture's TempDir, so expectations are checked
 * against the bytes on disk.
 */
#include "core/database/UserFiles.h"

#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

class UserFilesTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Declared after dir because members are built in declaration order, and MediaPaths needs the
    // folder's path.
    UserFiles files{MediaPaths(dir.Path())};
};

TEST_F(UserFilesTest, TheFolderLayoutUsesTheFixedNames) {
    const MediaPaths paths(dir.Path());
    const std::string id = test::MakeId(1);
    // The path accessors return an optional; MakeId gives a well-formed id, so dereferencing is
    // expected to succeed.
    EXPECT_EQ(*paths.FrontThumbnail(id), dir / "media/xbox/thumbnails/front" / (id + ".jpg"));
    EXPECT_EQ(*paths.BackThumbnail(id), dir / "media/xbox/thumbnails/back" / (id + ".jpg"));
    EXPECT_EQ(*paths.NotesFile(id), dir / "media/xbox/notes" / (id + ".txt"));
    EXPECT_EQ(*paths.UpdateFile(id), dir / "media/xbox/upd_xbox" / (id + ".upd"));
    EXPECT_EQ(paths.SubFolder(MediaPaths::kUpdXboxRecent), dir / "media/xbox/upd_xbox_recent");
    EXPECT_EQ(paths.SubFolder(MediaPaths::kBoxshotsBack), dir / "media/xbox/boxshots/back");
    EXPECT_EQ(paths.SubFolder(MediaPaths::kUpdates), dir / "media/xbox/updates");
}

TEST_F(UserFilesTest, PathsAreBuiltOnlyForWellFormedIds) {
    const MediaPaths paths(dir.Path());
    // Empty, path-climbing, 31-character, non-hex, slash-holding and 33-character ids must all be
    // refused.
    for (const char* id :
         {"", "../../../../etc/passwd", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdeg",
          "0123456789abcdef/123456789abcdef", "0123456789abcdef0123456789abcdef0"})
        EXPECT_FALSE(paths.NotesFile(id).has_value()) << id;
    // Upper-case hex digits are accepted.
    EXPECT_TRUE(paths.NotesFile("0123456789ABCDEF0123456789abcdef").has_value());
}

TEST_F(UserFilesTest, MyGamesIsOneIdPerLineWithCrLf) {
    // With no mygames.dat yet, reading gives an empty list rather than a failure.
    EXPECT_TRUE(files.ReadMyGames().empty());
    // The repeated id is written and read back as it stands; no duplicates are removed.
    const std::vector<std::string> ids = {test::MakeId(1), test::MakeId(2), test::MakeId(1)};
    ASSERT_TRUE(files.WriteMyGames(ids));
    EXPECT_EQ(dir.Read("mygames.dat"), ids[0] + "\r\n" + ids[1] + "\r\n" + ids[2] + "\r\n");
    EXPECT_EQ(files.ReadMyGames(), ids);

    // An empty list leaves an empty file, with no lone line break.
    ASSERT_TRUE(files.WriteMyGames({}));
    EXPECT_EQ(dir.Read("mygames.dat"), "");

    // LF, lone CR and CR LF each end a line, while trailing blanks and letter case stay.
    dir.Write("mygames.dat", "a\nb \rC\r\n");
    EXPECT_EQ(files.ReadMyGames(), (std::vector<std::string>{"a", "b ", "C"})) << "lines are kept as they stand";
}

TEST_F(UserFilesTest, CollectionLinesMatchGamesExactly) {
    TGameList games;
    games.Append(test::MakeGame(1));
    games.Append(test::MakeGame(2));
    TGame twin = test::MakeGame(3);
    twin.l = games[0].l;
    games.Append(twin);
    std::string upper = games[1].l;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // games[0] and the twin at index 2 share an id. The padded line, the upper-case line and the
    // id 9 match nothing. games[1].l appears twice and yields index 1 twice, and games[0].l yields
    // indices 0 and 2, giving {1, 1, 0, 2}.
    const std::vector<std::string> lines = {games[1].l,      games[0].l + " ", upper,
                                            test::MakeId(9), games[1].l,       games[0].l};
    // Every game with the id, for each line: a line listed twice gives two rows.
    EXPECT_EQ(UserFiles::MatchMyGames(games, lines), (std::vector<std::size_t>{1, 1, 0, 2}));
}

TEST_F(UserFilesTest, NotesComeBackLineForLine) {
    // A missing notes file reads as no value, which is distinct from empty text.
    EXPECT_FALSE(files.ReadMyNotes().has_value());
    // Blank lines and a final line break survive, even though writing ends each line with its own
    // CR LF, as the check below shows.
    for (const char* text : {"", "one line", "two\nlines", "ends with a break\n", "\n\nblank lines\n\n",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e"}) {
        ASSERT_TRUE(files.WriteMyNotes(text));
        EXPECT_EQ(files.ReadMyNotes(), text);
    }
    ASSERT_TRUE(files.WriteMyNotes("a\nb"));
    EXPECT_EQ(dir.Read("mynotes.txt"), "a\r\nb\r\n");

    // A lone CR counts as a line break, and the final LF does not leave an empty last line.
    dir.Write("readme.txt", "Welcome\rto Vantrel\n");
    EXPECT_EQ(files.ReadReadme(), "Welcome\nto Vantrel");
}

TEST_F(UserFilesTest, GameNotesCreateTheirFolder) {
    const std::string id = test::MakeId(3);
    // No notes exist yet for this id.
    EXPECT_FALSE(files.ReadGameNotes(id).has_value());
    ASSERT_TRUE(files.WriteGameNotes(id, "Finished on hard\nMissing the manual"));
    EXPECT_EQ(dir.Read("media/xbox/notes/" + id + ".txt"), "Finished on hard\r\nMissing the manual\r\n");
    EXPECT_EQ(files.ReadGameNotes(id), "Finished on hard\nMissing the manual");
    // An id that builds no path is refused before anything is written.
    EXPECT_FALSE(files.WriteGameNotes("not an id", "text"));
}

TEST_F(UserFilesTest, GameNotesAreNotSavedWhenTheFolderCannotBeMade) {
    // A plain file named media stops the notes folder being created, so the write must report
    // failure.
    dir.Write("media", "a file where the media folder belongs");
    EXPECT_FALSE(files.WriteGameNotes(test::MakeId(3), "text"));
}

} // namespace
} // namespace vantrel
