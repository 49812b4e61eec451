/*
 * Tests PersonalNotes, which loads the text to show from a media folder and decides on each edit
 * whether to write the user's notes. When mynotes.txt is missing, readme.txt stands in: it is
 * shown with CRLF turned to LF and the final line end dropped. The first edit away from the
 * read-me answers StartEmpty instead of saving. After that, each text that differs from the last
 * saved one is written to mynotes.txt, and a write that fails gives no value.
 */
#include "core/database/PersonalNotes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

class PersonalNotesTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Built over a fresh temporary folder, so each test starts with neither readme.txt nor
    // mynotes.txt until it writes them.
    PersonalNotes notes{MediaPaths(dir.Path())};
};

TEST_F(PersonalNotesTest, TheReadmeStandsInUntilTheFirstChangeStartsEmptyNotes) {
    dir.Write("readme.txt", "Welcome\r\nSecond line\r\n");
    EXPECT_EQ(notes.Load(), "Welcome\nSecond line");
    EXPECT_TRUE(notes.ReadmeShown());

    // Text equal to what Load returned counts as no change, even while that text is the read-me.
    EXPECT_EQ(notes.Changed("Welcome\nSecond line"), PersonalNotes::Change::None);
    EXPECT_EQ(notes.Changed("Welcome\nSecond lineX"), PersonalNotes::Change::StartEmpty);
    EXPECT_FALSE(std::filesystem::exists(dir / "mynotes.txt")) << "the read-me is never saved as notes";
    // Once StartEmpty has been answered, the next change is saved, even to an empty text; the
    // empty text is written with no line end at all.
    EXPECT_EQ(notes.Changed(""), PersonalNotes::Change::Saved);
    EXPECT_EQ(dir.Read("mynotes.txt"), "");
    EXPECT_EQ(notes.Changed("ab\nc"), PersonalNotes::Change::Saved);
    // Non-empty text is saved with CRLF line ends and a final line end: "ab\nc" becomes
    // "ab\r\nc\r\n".
    EXPECT_EQ(dir.Read("mynotes.txt"), "ab\r\nc\r\n");
    EXPECT_EQ(dir.Read("readme.txt"), "Welcome\r\nSecond line\r\n");
}

TEST_F(PersonalNotesTest, NotesOfTheUserComeFirstAndAreSavedOnEveryChange) {
    dir.Write("readme.txt", "Welcome\r\n");
    dir.Write("mynotes.txt", "mine\r\n");
    EXPECT_EQ(notes.Load(), "mine");
    EXPECT_FALSE(notes.ReadmeShown());
    EXPECT_EQ(notes.Changed("mine"), PersonalNotes::Change::None);
    EXPECT_EQ(notes.Changed("mine too"), PersonalNotes::Change::Saved);
    EXPECT_EQ(dir.Read("mynotes.txt"), "mine too\r\n");
}

TEST_F(PersonalNotesTest, WithNeitherFileThereIsNothingToShow) {
    EXPECT_EQ(notes.Load(), std::nullopt);
    EXPECT_FALSE(notes.ReadmeShown());
    // With nothing loaded, the empty text is what is already shown, so only a non-empty text is
    // saved.
    EXPECT_EQ(notes.Changed(""), PersonalNotes::Change::None);
    EXPECT_EQ(notes.Changed("first"), PersonalNotes::Change::Saved);
}

TEST_F(PersonalNotesTest, ANoteThatCannotBeSavedIsReportedAndTriedAgain) {
    // A folder at the notes path makes the write fail; removing it lets the same text be saved on
    // the next call.
    std::filesystem::create_directories(dir / "mynotes.txt" / "a folder in the way");
    EXPECT_FALSE(notes.Changed("lost?").has_value());
    std::filesystem::remove_all(dir / "mynotes.txt");
    EXPECT_EQ(notes.Changed("lost?"), PersonalNotes::Change::Saved) << "the failed text still counts as unsaved";
}

} // namespace
} // namespace vantrel
