/*
 * Tests how GameEntry turns entered fields into a stored TGame record and applies that record to a
 * game list. The add path appends the record. The edit path replaces the first game with the same
 * title, depending on the revision and on confirmation. Other tests read stored revision text and
 * recover the flag fields from a list row's key, which must round-trip with GameRow::FromGame. The
 * last one fills a fresh add form whose random identifiers avoid those already in use.
 */
#include "core/workbench/GameEntry.h"

#include "core/app/Tmain.h"
#include "core/lists/GameRow.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>

namespace vantrel {
namespace {

// Every text field gets a distinct value, so a control wired to the wrong member shows up as a
// mismatch.
EntryFields FilledFields() {
    EntryFields fields;
    fields.title = "Halo";
    fields.release = "11/15/2001";
    fields.country = "USA";
    fields.genre = "Shooter";
    fields.publisher = "Microsoft";
    fields.developer = "Bungie";
    fields.rating = "9.7";
    fields.players = "1-4";
    fields.esrb = "Mature";
    fields.description = "First line\r\nSecond line";
    fields.instructions = "Press start";
    fields.ugn = test::MakeId(1);
    fields.upd = "1234";
    fields.revision = 5;
    return fields;
}

TEST(GameEntryRecordTest, EveryControlGoesToItsField) {
    EntryFields fields = FilledFields();
    fields.flags[2] = true;  // a03
    fields.flags[9] = true;  // b03
    fields.flags[21] = true; // e02
    const TGame record = GameEntry::BuildRecord(fields);

    TGame expected;
    expected.a = "Halo";
    expected.b = "11/15/2001";
    expected.c = "USA";
    expected.d = "Shooter";
    expected.e = "Microsoft";
    expected.f = "Bungie";
    expected.g = "9.7";
    expected.h = "1-4";
    expected.i = "Mature";
    expected.j = "First line\nSecond line";
    expected.k = "Press start";
    expected.l = test::MakeId(1);
    expected.m = "1234";
    expected.n = "5";
    // Flags that were not set are expected as "0" and the three set ones as "1", so the record
    // stores flags as those two texts.
    for (std::string* flag :
         {&expected.a01, &expected.a02, &expected.a04, &expected.a05, &expected.a06, &expected.a07, &expected.b01,
          &expected.b02, &expected.b04, &expected.b05, &expected.b06, &expected.c01, &expected.c02, &expected.c03,
          &expected.c04, &expected.d01, &expected.d02, &expected.d03, &expected.e01})
        *flag = "0";
    expected.a03 = expected.b03 = expected.e02 = "1";
    EXPECT_EQ(record, expected);
}

// Only CR LF pairs become LF, while a lone CR or LF stays. In "\r\r\n\n" just the middle pair is
// reduced, which gives CR LF LF.
TEST(GameEntryRecordTest, MemosKeepLineFeedsAndRevisionsAreDecimal) {
    const struct {
        std::string memo;
        std::string stored;
    } memos[] = {
        {"", ""},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"lone\rreturn", "lone\rreturn"},
        {"already\nfed", "already\nfed"},
        {"\r\r\n\n", "\r\n\n"},
    };
    for (const auto& [memo, stored] : memos) {
        EntryFields fields;
        fields.description = memo;
        // The extra CR LF on the instructions shows that a trailing pair becomes a trailing LF as
        // well.
        fields.instructions = memo + "\r\n";
        const TGame record = GameEntry::BuildRecord(fields);
        EXPECT_EQ(record.j, stored) << ::testing::PrintToString(memo);
        EXPECT_EQ(record.k, stored + "\n") << ::testing::PrintToString(memo);
    }
    for (const auto& [revision, text] : {std::pair{0, "0"}, {7, "7"}, {32767, "32767"}}) {
        EntryFields fields;
        fields.revision = revision;
        EXPECT_EQ(GameEntry::BuildRecord(fields).n, text);
    }
}

TEST(GameEntryRecordTest, OnlyApplyChangesTakesTheEditPath) {
    EXPECT_EQ(GameEntry::PathFor("Apply Changes"), GameEntry::SavePath::Edit);
    // Only the exact caption, with its case and without extra spaces, selects the edit path.
    // Everything else, the empty caption included, adds.
    for (const char* caption : {"Add Game", "apply changes", "Apply Changes ", ""})
        EXPECT_EQ(GameEntry::PathFor(caption), GameEntry::SavePath::Add) << caption;
}

TGame Game(const std::string& title, const std::string& revision, int seed) {
    TGame game = test::MakeGame(seed);
    game.a = title;
    game.n = revision;
    return game;
}

TEST(GameEntrySaveTest, AddAndEditPathsChangeTheListAsTheRulesSay) {
    using Change = GameEntry::ListChange;
    using Path = GameEntry::SavePath;
    // The list holds the title twice, at index 0 with revision 3 and at index 2 with revision 5.
    // An edit always targets index 0, the first match, and compares against its 3. Revision 4
    // replaces at once, while 3 needs a confirmation unless one was already given.
    const struct {
        const char* name;
        Path path;
        TGame record;
        bool confirmed;
        Change change;
        std::optional<std::size_t> index;
    } cases[] = {
        {"a new title is appended", Path::Add, Game("Fable", "0", 10), false, Change::Added, 3},
        {"adding does not look for the title", Path::Add, Game("Halo", "0", 11), false, Change::Added, 3},
        {"a new revision replaces the first game of the title", Path::Edit, Game("Halo", "4", 12), false,
         Change::Replaced, 0},
        {"the same revision needs a confirmation first", Path::Edit, Game("Halo", "3", 13), false,
         Change::NeedsConfirmation, std::nullopt},
        {"a confirmed same revision replaces", Path::Edit, Game("Halo", "3", 14), true, Change::Replaced, 0},
        {"titles compare with their letter case", Path::Edit, Game("halo", "4", 15), false, Change::NoSuchTitle,
         std::nullopt},
        {"a title no game has", Path::Edit, Game("Fable", "4", 16), true, Change::NoSuchTitle, std::nullopt},
    };
    for (const auto& save : cases) {
        SCOPED_TRACE(save.name);
        // Each case starts from a fresh list because the case may change it.
        TGameList games(std::vector<TGame>{Game("Halo", "3", 1), Game("Jade Empire", "2", 2), Game("Halo", "5", 3)});
        const TGameList before = games;
        const GameEntry::ListOutcome outcome = GameEntry::ApplyToGames(games, save.record, save.path, save.confirmed);
        EXPECT_EQ(outcome.change, save.change);
        EXPECT_EQ(outcome.index, save.index);
        // Every game except the one at the reported index must be unchanged, and that one must
        // equal the saved record.
        for (std::size_t i = 0; i < before.Size(); ++i)
            EXPECT_EQ(games[i], outcome.index == i ? save.record : before[i]) << "game " << i;
        // The list grows by one only when the record was added, and then the record sits at the
        // end.
        EXPECT_EQ(games.Size(), before.Size() + (save.change == Change::Added ? 1 : 0));
        if (save.change == Change::Added) {
            EXPECT_EQ(games[games.Size() - 1], save.record);
        }
    }
}

TEST(GameEntryRevisionTest, StoredRevisionsAndTheirTypes) {
    const struct {
        const char* stored;
        int revision;
        const char* type;
    } cases[] = {
        {"3", 3, "Revision Type: Data"},         {"4", 4, "Revision Type: Data + Media"},
        {"0", 0, "Revision Type: Data + Media"}, {"x", 0, "Revision Type: Data + Media"},
        {"", 0, "Revision Type: Data + Media"},  {"-5", 0, "Revision Type: Data + Media"},
        {" 9", 9, "Revision Type: Data"},        {"$11", 17, "Revision Type: Data"},
    };
    for (const auto& stored : cases) {
        const int revision = GameEntry::RevisionOf(stored.stored);
        EXPECT_EQ(revision, stored.revision) << '"' << stored.stored << '"';
        EXPECT_EQ(GameEntry::RevisionTypeText(revision), stored.type) << '"' << stored.stored << '"';
    }
}

TEST(GameEntryRowKeyTest, FlagsComeFromTheTwentySixCharactersAfterTheId) {
    const std::string id = test::MakeId(1);
    // After the id come a bar and then 26 characters. They hold the 22 flags in groups of 7, 6, 4,
    // 3 and 2, with a bar between groups.
    const auto flags = GameEntry::FlagsOfRowKey(id + "|1000001|010000|0011|100|01");
    ASSERT_TRUE(flags);
    const std::array<bool, kFlagFieldCount> expected = {true, false, false, false, false, false, true,  false,
                                                        true, false, false, false, false, false, false, true,
                                                        true, true,  false, false, false, true};
    EXPECT_EQ(*flags, expected);

    // Only "1" sets a flag, and the bars are not looked at.
    const auto odd = GameEntry::FlagsOfRowKey(id + "|x1y" + std::string(23, '1'));
    ASSERT_TRUE(odd);
    EXPECT_FALSE((*odd)[0]);
    EXPECT_TRUE((*odd)[1]);
    EXPECT_FALSE((*odd)[2]);
    EXPECT_TRUE((*odd)[7]) << "the eighth character is a bar; b01 is the ninth";

    // A flag part one character short or long, a bare bar, the id alone or an empty key all give
    // no flags.
    for (const std::string& key :
         {id + "|1000001|010000|0011|100|0", id + "|1000001|010000|0011|100|011", id + "|", id, std::string()})
        EXPECT_FALSE(GameEntry::FlagsOfRowKey(key)) << key;
}

TEST(GameEntryRowKeyTest, ARowsKeyGivesBackTheFlagsOfItsGame) {
    for (int seed : {1, 2, 77}) {
        const TGame game = test::MakeGame(seed);
        // The flags read back from FromGame's row key must rebuild every flag member of the
        // fixture game, for several seeds.
        const auto flags = GameEntry::FlagsOfRowKey(GameRow::FromGame(game).rowKey);
        ASSERT_TRUE(flags);
        EntryFields fields;
        fields.flags = *flags;
        const TGame record = GameEntry::BuildRecord(fields);
        for (const GameField* flag : FlagFieldsInWritingOrder())
            EXPECT_EQ(record.*(flag->member), game.*(flag->member)) << flag->code << ", seed " << seed;
    }
}

TEST(GameEntryAddModeTest, AddModeKeepsTheTitleAndDrawsIdentifiersNotInUse) {
    test::TempDir dir;
    Tmain main(dir.Path(), {"-devmode"});
    // Reseeding with the same value repeats the draws. So the second call can only differ because
    // the first identifiers were added to the in-use value lists.
    main.SeedRandom(3);
    const EntryFields first = GameEntry::AddModeFields("Fable", main);
    EntryFields expected;
    expected.title = "Fable";
    expected.ugn = first.ugn;
    expected.upd = first.upd;
    EXPECT_EQ(first, expected) << "everything else is cleared, revision 0";
    // The ugn must be 32 lower-case hex digits and the upd a decimal number from 0 up to, but not
    // including, 65535.
    EXPECT_TRUE(std::regex_match(first.ugn, std::regex("[0-9a-f]{32}"))) << first.ugn;
    const int upd = std::stoi(first.upd);
    EXPECT_GE(upd, 0);
    EXPECT_LT(upd, 65535);

    // The same draws again, with the first identifiers now in use.
    main.ValueLists->UgnValues.Add(first.ugn);
    main.ValueLists->UpdValues.Add(first.upd);
    main.SeedRandom(3);
    const EntryFields second = GameEntry::AddModeFields("Fable", main);
    EXPECT_NE(second.ugn, first.ugn);
    EXPECT_NE(second.upd, first.upd);
    EXPECT_TRUE(std::regex_match(second.ugn, std::regex("[0-9a-f]{32}"))) << second.ugn;
}

} // namespace
} // namespace vantrel
