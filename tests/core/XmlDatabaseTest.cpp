/*
 * Checks XmlDatabase's saving and loading of game lists. It covers a round trip of every field,
 * the attribute order written, flag reading, out-of-place, unknown and repeated attributes, and
 * progress counts. It also checks that broken or damaged files are refused with the list left as
 * it was, and covers one-game documents and saves that fail, fill the disk or are killed midway.
 * kEveryField and GamesOfTheDatabaseFixture give an expectation independent of the field catalogue
 * for the checked-in fixture database. The fixture class writes each test document into its own
 * temporary folder before loading it.
 */
#include "core/database/XmlDatabase.h"

#include "core/database/GameFields.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "support/TinyFileSystem.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantrel {
namespace {

// Every field by its attribute name, listed here rather than taken from the field catalogue, so
// that a reader putting a value into the wrong field cannot agree with its own table.
const std::pair<const char*, std::string TGame::*> kEveryField[] = {
    {"a", &TGame::a},     {"b", &TGame::b},     {"c", &TGame::c},     {"d", &TGame::d},     {"e", &TGame::e},
    {"f", &TGame::f},     {"g", &TGame::g},     {"h", &TGame::h},     {"i", &TGame::i},     {"j", &TGame::j},
    {"k", &TGame::k},     {"l", &TGame::l},     {"m", &TGame::m},     {"n", &TGame::n},     {"a01", &TGame::a01},
    {"a02", &TGame::a02}, {"a03", &TGame::a03}, {"a04", &TGame::a04}, {"a05", &TGame::a05}, {"a06", &TGame::a06},
    {"a07", &TGame::a07}, {"b01", &TGame::b01}, {"b02", &TGame::b02}, {"b03", &TGame::b03}, {"b04", &TGame::b04},
    {"b05", &TGame::b05}, {"b06", &TGame::b06}, {"c01", &TGame::c01}, {"c02", &TGame::c02}, {"c03", &TGame::c03},
    {"c04", &TGame::c04}, {"d01", &TGame::d01}, {"d02", &TGame::d02}, {"d03", &TGame::d03}, {"e01", &TGame::e01},
    {"e02", &TGame::e02},
};

// Sets the 22 flags, a01 to e02, from a string of as many "0"s and "1"s.
void SetFlags(TGame& game, std::string_view flags) {
    // The flag members sit at kEveryField[14] (a01) to kEveryField[35] (e02). A failed ASSERT here
    // returns from SetFlags only, so the calling test goes on with the failure recorded.
    ASSERT_EQ(flags.size(), 22u);
    // Flag i goes to kEveryField[14 + i]; for example, "1011…" sets a01 to "1", a02 to "0" and a03
    // to "1".
    for (std::size_t i = 0; i < flags.size(); ++i)
        game.*(kEveryField[14 + i].second) = std::string(1, flags[i]);
}

// The games of tests/data/database/Vantrel.xml, which this version saved.
std::vector<TGame> GamesOfTheDatabaseFixture() {
    // These values must match the fixture file field for field, because the tests below compare
    // them with what the loader reads from it.
    TGame racing;
    racing.a = "Crimson Harbor Racing";
    racing.b = "11/16/2004";
    racing.c = "USA";
    racing.d = "Racing";
    racing.e = "Northlight Games";
    racing.f = "Tidewater Studios";
    racing.g = "8.7";
    racing.h = "1-4";
    racing.i = "Everyone";
    // A description with line breaks and a blank line, which must come back with its LF breaks
    // intact.
    racing.j = "Street racing through a harbour town at night.\nTwelve tracks, three seasons.\n\n"
               "Unlock cars by winning the cup.";
    racing.k = "Left trigger: brake\nRight trigger: accelerate\nA: boost";
    racing.l = "54bedb055a04bff3019f4160b0847192";
    racing.m = "1";
    racing.n = "0";
    SetFlags(racing, "1011000110100101100100");

    TGame puzzle;
    // Non-ASCII letters in several scripts check that text is read in its UTF-8 form.
    puzzle.a = "Rätselwelt: Die Türme von Ōsaka";
    puzzle.b = "03/04/2005";
    puzzle.c = "Germany";
    puzzle.d = "Puzzle";
    puzzle.e = "Grün & Söhne";
    puzzle.f = "Studio Mühlbach";
    puzzle.g = "7.5";
    puzzle.h = "1";
    puzzle.i = "Everyone";
    puzzle.j = "Ein Rätselspiel für die ganze Familie – à la carte, für 20 €.\n"
               "大阪の塔";
    puzzle.k = "Steine verschieben, bis alle Türme stehen.";
    puzzle.l = "892002d56c749bb2df19e23e928662da";
    puzzle.m = "12";
    puzzle.n = "3";
    SetFlags(puzzle, "0000000100000011001010");

    TGame knights;
    // XML special characters &, quotes and angle brackets must be escaped when written and
    // restored when read.
    knights.a = "Knights & Knaves: \"The <Lost> Crown\"";
    knights.b = "TBA";
    knights.c = "Great Britain";
    knights.d = "Role-Playing";
    knights.e = "O'Reilly Interactive";
    knights.f = "Keep & Tower";
    knights.g = "n/a";
    knights.h = "1-2";
    knights.i = "Teen";
    // Leading spaces and a final line break must survive the load.
    knights.j = "  Indented first line\nand a line ending the text\n";
    // A tab and a trailing blank must survive too.
    knights.k = "Tab\tseparated and a trailing blank ";
    knights.l = "abd52a93edf68559393adf21a6cb71ed";
    knights.m = "513";
    knights.n = "2";
    SetFlags(knights, "1111111111111111111111");

    // A game just added by hand: a title and an id, every other text empty.
    TGame untitled;
    untitled.a = "Untitled Puzzle Game";
    untitled.l = "69779d7811539e71c9b0de5e3091d08c";
    // A hand-added game has every flag "0", since a loaded empty or missing flag reads as "0".
    SetFlags(untitled, "0000000000000000000000");
    return {racing, puzzle, knights, untitled};
}

class XmlDatabaseTest : public ::testing::Test {
protected:
    // Writes the text as db.xml and loads it with default arguments. A failed load is recorded,
    // but whatever list results is still returned.
    TGameList Load(std::string_view xml) {
        TGameList games;
        const auto path = dir.Write("db.xml", xml);
        EXPECT_TRUE(XmlDatabase::Load(path, games)) << xml;
        return games;
    }

    test::TempDir dir;
};

TEST_F(XmlDatabaseTest, EveryFieldSurvivesASaveAndALoad) {
    TGameList games;
    // The title mixes UTF-8, XML special characters and both quote kinds; the text fields below
    // add breaks, tabs and edge blanks.
    TGame tricky = test::MakeGame(1);
    tricky.a = "Caf\xC3\xA9 \xC3\x9C"
               "ber & <Friends> \"quoted\" 'single'";
    tricky.j = "First line\nSecond line\n\n  indented fourth\n";
    tricky.k = "Tab\there and a trailing blank ";
    tricky.b = "";
    // A leading space must be kept, not trimmed.
    tricky.g = " 8.5";
    games.Append(tricky);
    games.Append(test::MakeGame(2));
    // A default TGame has every field empty, its flags included.
    games.Append(TGame{});

    ASSERT_TRUE(XmlDatabase::Save(dir / "db.xml", games));
    TGameList loaded;
    ASSERT_TRUE(XmlDatabase::Load(dir / "db.xml", loaded));
    ASSERT_EQ(loaded.Size(), 3u);
    // The loaded game must equal the saved one.
    EXPECT_EQ(loaded[0], tricky);
    EXPECT_EQ(loaded[1], test::MakeGame(2));
    // An empty record comes back with its flags normalised to "0".
    for (const GameField& field : GameFields())
        EXPECT_EQ(loaded[2].*(field.member), field.kind == FieldKind::Flag ? "0" : "") << field.code;
}

// A saved database has a Vantrel root with only ver="0.1". Each game is one Game element with no
// children, carrying all 36 attributes, texts a to n first and then flags a01 to e02.
TEST_F(XmlDatabaseTest, WritesAllAttributesInTheWritingOrder) {
    TGameList games;
    games.Append(TGame{});
    ASSERT_TRUE(XmlDatabase::Save(dir / "db.xml", games));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((dir / "db.xml").c_str()));
    const pugi::xml_node root = document.document_element();
    EXPECT_STREQ(root.name(), "Vantrel");
    EXPECT_STREQ(root.attribute("ver").value(), "0.1");
    EXPECT_EQ(std::distance(root.attributes_begin(), root.attributes_end()), 1);
    const pugi::xml_node game = root.first_child();
    EXPECT_STREQ(game.name(), "Game");
    EXPECT_FALSE(game.next_sibling());
    EXPECT_FALSE(game.first_child());
    std::vector<std::string> names;
    for (const pugi::xml_attribute& attribute : game.attributes())
        names.emplace_back(attribute.name());
    EXPECT_EQ(names, (std::vector<std::string>{"a",   "b",   "c",   "d",   "e",   "f",   "g",   "h",   "i",
                                               "j",   "k",   "l",   "m",   "n",   "a01", "a02", "a03", "a04",
                                               "a05", "a06", "a07", "b01", "b02", "b03", "b04", "b05", "b06",
                                               "c01", "c02", "c03", "c04", "d01", "d02", "d03", "e01", "e02"}));
}

TEST_F(XmlDatabaseTest, AnEmptyListIsARootWithoutChildren) {
    ASSERT_TRUE(XmlDatabase::Save(dir / "db.xml", TGameList{}));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((dir / "db.xml").c_str()));
    EXPECT_STREQ(document.document_element().name(), "Vantrel");
    EXPECT_STREQ(document.document_element().attribute("ver").value(), "0.1");
    EXPECT_FALSE(document.document_element().first_child());
    // A root with no games loads as an empty list.
    EXPECT_TRUE(Load(dir.Read("db.xml")).Empty());
}

TEST_F(XmlDatabaseTest, FlagsOtherThanOneReadAsZero) {
    // Only the exact text "1" sets a flag; "2", "true", "" and " 1" all read as "0".
    const TGameList games = Load(R"(<Vantrel ver="0.1">
        <Game a="First" a01="1" b01="1" c01="2" d01="true" e01="" e02=" 1"/>
        <Game a="Second" b01="yes"/>
    </Vantrel>)");
    ASSERT_EQ(games.Size(), 2u);
    EXPECT_EQ(games[0].a01, "1");
    EXPECT_EQ(games[0].b01, "1");
    for (const std::string* flag : {&games[0].c01, &games[0].d01, &games[0].e01, &games[0].e02})
        EXPECT_EQ(*flag, "0");
    EXPECT_EQ(games[1].a01, "0") << "a missing flag does not inherit the previous game's value";
    EXPECT_EQ(games[1].b01, "0");
}

TEST_F(XmlDatabaseTest, ReadersIgnoreNamesOrderAndUnknownAttributes) {
    // The root's name and attributes are not checked, comments are skipped, and a child element of
    // any name is read as a game.
    const TGameList games = Load(R"(<?xml version="1.0"?>
        <Catalogue version="9"><!-- a comment -->
        <Game n="3" a="Ordered differently" l="0123456789abcdef0123456789abcdef" zz="ignored" a1="x" a10="y"/>
        <Other a="Still a game"/>
    </Catalogue>)");
    ASSERT_EQ(games.Size(), 2u);
    EXPECT_EQ(games[0].a, "Ordered differently");
    EXPECT_EQ(games[0].n, "3");
    EXPECT_EQ(games[0].l, "0123456789abcdef0123456789abcdef");
    // Neither a1 nor a10 is taken for a01.
    EXPECT_EQ(games[0].a01, "0");
    EXPECT_EQ(games[1].a, "Still a game");
}

// Attributes are matched by their place in the writing order first; those out of place are found
// by name, names close to a code are passed over, and a repeated attribute keeps the rules: the
// last text given wins, a flag given "1" once is set.
TEST_F(XmlDatabaseTest, AttributesOutOfPlaceOrRepeatedAreReadByTheirNames) {
    // In the first game, c stands where b is expected, so it is found by name. The names ab, A, d0
    // and b011 resemble codes but set nothing, so b and d stay empty.
    const TGameList games = Load(R"(<Vantrel ver="0.1">
        <Game a="Title" c="US" ab="x" A="y" d0="z" b011="w" l="0123456789abcdef0123456789abcdef" e02="1"/>
        <Game a="Repeated" f="First" f="Second" a01="1" a01="0" a02="0" a02="1" a03="0" a03="0"/>
    </Vantrel>)");
    ASSERT_EQ(games.Size(), 2u);
    EXPECT_EQ(games[0].a, "Title");
    EXPECT_EQ(games[0].b, "");
    EXPECT_EQ(games[0].c, "US");
    EXPECT_EQ(games[0].d, "");
    EXPECT_EQ(games[0].l, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(games[0].e02, "1");
    EXPECT_EQ(games[0].a01, "0");
    // The second game gives f twice, and the last text wins.
    EXPECT_EQ(games[1].f, "Second");
    // a01 is given "1" then "0" and stays set, as a02 given "0" then "1" does; a03 given "0" twice
    // stays "0".
    EXPECT_EQ(games[1].a01, "1");
    EXPECT_EQ(games[1].a02, "1");
    EXPECT_EQ(games[1].a03, "0");
}

TEST_F(XmlDatabaseTest, ProgressCountsEveryGame) {
    // Uses single quotes and has no version attribute, yet three games still load.
    const auto path = dir.Write("db.xml", "<Vantrel><Game a='1'/><Game a='2'/><Game a='3'/></Vantrel>");
    std::vector<std::pair<int, int>> calls;
    TGameList games;
    ASSERT_TRUE(
        XmlDatabase::Load(path, games, [&](int position, int maximum) { calls.emplace_back(position, maximum); }));
    // Progress is reported once before any game and once after each, always against the total: 0
    // to 3 of 3.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(XmlDatabaseTest, BrokenFilesAreRefusedAndTheListIsKept) {
    // An empty file, non-XML text, a cut-off attribute and a mismatched end tag must each fail as
    // BadFormat.
    const std::pair<const char*, ErrorCode> cases[] = {
        {"", ErrorCode::BadFormat},
        {"not xml at all", ErrorCode::BadFormat},
        {"<Vantrel ver=\"0.1\"><Game a=\"cut off", ErrorCode::BadFormat},
        {"<Vantrel><Game a=\"1\"/></Other>", ErrorCode::BadFormat},
        {"\xFF\xFE<\0V\0", ErrorCode::BadFormat},
    };
    for (const auto& [content, code] : cases) {
        TGameList games;
        // One game is put in before each failed load, so the size check shows a refused file
        // neither clears nor extends the list.
        games.Append(test::MakeGame(1));
        const auto result = XmlDatabase::Load(dir.Write("broken.xml", content), games);
        ASSERT_FALSE(result) << content;
        EXPECT_EQ(result.error().code, code) << content;
        EXPECT_EQ(games.Size(), 1u);
    }
    TGameList games;
    // A missing file is reported as FileNotFound, which is distinct from BadFormat.
    EXPECT_EQ(XmlDatabase::Load(dir / "missing.xml", games).error().code, ErrorCode::FileNotFound);
}

// Damage that the readers once let through or died of: each is refused, whichever way the file is
// read, with a message that says what is wrong.
TEST_F(XmlDatabaseTest, DamagedFilesAreRefusedWhicheverWayTheyAreRead) {
    TGameList many;
    for (int seed = 1; seed <= 300; ++seed)
        many.Append(test::MakeGame(seed));
    // Puts 4000 zero bytes into the middle of a 300-game file.
    std::string zeroed = XmlDatabase::Serialize(many);
    std::fill_n(zeroed.begin() + static_cast<std::ptrdiff_t>(zeroed.size() / 2), 4000, '\0');
    // Nests 200000 elements inside one game.
    std::string deep = "<Vantrel ver=\"0.1\">\n  <Game a=\"Deep\" l=\"00000000000000000000000000000001\">";
    for (int level = 0; level < 200'000; ++level)
        deep += "<a>";
    for (int level = 0; level < 200'000; ++level)
        deep += "</a>";
    deep += "</Game>\n</Vantrel>\n";
    std::string crowded = "<Vantrel ver=\"0.1\">\n";
    // The loop runs kMaximumGames + 1 times, one element past the limit.
    for (std::size_t game = 0; game <= XmlDatabase::kMaximumGames; ++game)
        crowded += "<G/>\n";
    crowded += "</Vantrel>\n";
    std::string strayText = XmlDatabase::Serialize(many);
    // Inserts stray text and an open tag right after the last game's closing "/>".
    strayText.insert(strayText.rfind("/>") + 2, " x<");
    const std::pair<const std::string*, const char*> cases[] = {
        {&zeroed, "zero byte"},
        {&strayText, "tag"},
        {&deep, "holds elements inside it"},
        {&crowded, "more than 250000 games"},
    };
    // Each damage must be refused when read whole, with the default reading, and in 4096-byte
    // pieces shared with a second thread.
    const DatabaseReading readings[] = {
        {.inPieces = false}, {}, {.pieceBytes = 4096, .secondThreadFrom = 0, .startingThreadFrom = 0}};
    for (const auto& [content, why] : cases) {
        for (const DatabaseReading& reading : readings) {
            TGameList games;
            games.Append(test::MakeGame(1));
            const auto result = XmlDatabase::Load(dir.Write("damaged.xml", *content), games, {}, {}, reading);
            ASSERT_FALSE(result) << why << ", in pieces: " << reading.inPieces;
            EXPECT_EQ(result.error().code, ErrorCode::BadFormat);
            // The message must contain the expected phrase, so a refusal says what is wrong and
            // not merely that it failed.
            EXPECT_NE(result.error().message.find(why), std::string::npos) << result.error().message;
            EXPECT_EQ(games.Size(), 1u);
        }
    }
}

TEST_F(XmlDatabaseTest, AFileThatIsNoFileSaysWhy) {
    // A folder stands where the file should be, and loop.xml is a link whose relative target is
    // itself.
    std::filesystem::create_directories(dir / "folder.xml");
    std::filesystem::create_symlink("loop.xml", dir / "loop.xml");
    const std::pair<const char*, const char*> cases[] = {
        {"folder.xml", "is a folder"},
        {"loop.xml", "Too many levels of symbolic links"},
    };
    for (const auto& [name, why] : cases) {
        // Both the whole and the piece reader must pass on the file system's reason.
        for (const bool inPieces : {false, true}) {
            TGameList games;
            const auto result = XmlDatabase::Load(dir / name, games, {}, {}, {.inPieces = inPieces});
            ASSERT_FALSE(result) << name;
            EXPECT_NE(result.error().message.find(why), std::string::npos) << result.error().message;
        }
    }
}

TEST_F(XmlDatabaseTest, AOneGameDocumentReadsBackItsGame) {
    const TGame game = test::MakeGame(5);
    // SaveGameFile writes a one-game document. ReadGameFile reads it from disk and ReadGameText
    // from its text, and both must give the game back.
    ASSERT_TRUE(XmlDatabase::SaveGameFile(dir / "one.xml", game));
    EXPECT_EQ(XmlDatabase::ReadGameFile(dir / "one.xml"), game);

    EXPECT_EQ(XmlDatabase::ReadGameText(dir.Read("one.xml")), game);

    // A root with no game, two games, junk, an empty text and a text with a zero byte inside all
    // fail. The length 33 keeps the zero byte and everything after it in the string.
    const std::string notOneGame[] = {"<Vantrel ver='0.1'/>", "<Vantrel><Game a='1'/><Game a='2'/></Vantrel>", "junk",
                                      "", std::string("<Vantrel><Game a='1'/>\0</Vantrel>", 33)};
    for (const std::string& content : notOneGame) {
        // A document that is not exactly one game gives an empty TGame rather than an error.
        EXPECT_EQ(XmlDatabase::ReadGameFile(dir.Write("other.xml", content)), TGame{}) << content;
        EXPECT_EQ(XmlDatabase::ReadGameText(content), TGame{}) << content;
    }
    // A missing file also gives an empty TGame.
    EXPECT_EQ(XmlDatabase::ReadGameFile(dir / "missing.xml"), TGame{});
}

TEST_F(XmlDatabaseTest, AFailedSaveLeavesTheOldFileWhole) {
    TGameList games;
    games.Append(test::MakeGame(1));
    ASSERT_TRUE(XmlDatabase::Save(dir / "db.xml", games));
    const std::string before = dir.Read("db.xml");

    // A folder standing where the file's temporary twin would be renamed makes the write fail.
    std::filesystem::create_directories(dir / "taken" / "inside");
    games.Append(test::MakeGame(2));
    // Saving onto a non-empty folder must fail, because the temporary file cannot be renamed over
    // it.
    EXPECT_FALSE(XmlDatabase::Save(dir / "taken", games));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    // The earlier database in the same folder must be untouched.
    EXPECT_EQ(dir.Read("db.xml"), before);
    // No temporary ".tmp-" file may be left behind after the failure.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(XmlDatabaseTest, ADatabaseThisVersionSavedReadsBackFieldForField) {
    // The checked-in database file used by this test and the next.
    const std::filesystem::path file = test::TestData("database/Vantrel.xml");
    const std::vector<TGame> expected = GamesOfTheDatabaseFixture();
    for (const bool inPieces : {true, false}) {
        SCOPED_TRACE(inPieces ? "in pieces" : "whole");
        TGameList games;
        // Both the piece reader and the whole reader must read the same fixture.
        ASSERT_TRUE(XmlDatabase::Load(file, games, {}, {}, DatabaseReading{.inPieces = inPieces}));
        ASSERT_EQ(games.Size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (const auto& [code, member] : kEveryField)
                EXPECT_EQ(games[i].*member, expected[i].*member) << "game " << i << ", field " << code;
    }
}

TEST_F(XmlDatabaseTest, SavingADatabaseThisVersionSavedChangesNoByte) {
    const std::filesystem::path file = test::TestData("database/Vantrel.xml");
    TGameList games;
    ASSERT_TRUE(XmlDatabase::Load(file, games));
    ASSERT_TRUE(XmlDatabase::Save(dir / "Vantrel.xml", games));
    // Loading and saving again must reproduce the file byte for byte, so any change to the
    // writer's layout shows up here.
    EXPECT_EQ(dir.Read("Vantrel.xml"), test::ReadTestData("database/Vantrel.xml"));
}

TEST_F(XmlDatabaseTest, AFullDiskLeavesTheOldFileWholeAndNoScrapBehind) {
    // A small file system mounted at dir/disk; where mounting is impossible, the test is skipped
    // with errno's reason.
    test::TinyFileSystem disk(dir / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    TGameList few;
    few.Append(test::MakeGame(1));
    // One game still fits on the small disk.
    ASSERT_TRUE(XmlDatabase::Save(dir / "disk" / "Vantrel.xml", few));
    const std::string before = dir.Read("disk/Vantrel.xml");
    TGameList many;
    for (int seed = 1; seed <= 500; ++seed)
        many.Append(test::MakeGame(seed));
    // The test relies on 500 games not fitting, so the save must fail for lack of space.
    const auto saved = XmlDatabase::Save(dir / "disk" / "Vantrel.xml", many);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("No space left"), std::string::npos) << saved.error().message;
    EXPECT_EQ(dir.Read("disk/Vantrel.xml"), before);
    // Only Vantrel.xml may remain in the folder, with no partly written temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "disk"), {}), 1) << "no scrap file left";
}

// Killed at any moment of a save, the file is the old one or the new one, whole.
TEST_F(XmlDatabaseTest, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    // Each newer title ends in " (new)", so any loaded game shows which save it came from.
    TGameList older;
    TGameList newer;
    for (int seed = 1; seed <= 2000; ++seed) {
        older.Append(test::MakeGame(seed));
        TGame changed = test::MakeGame(seed);
        changed.a += " (new)";
        newer.Append(changed);
    }
    const auto file = dir / "Vantrel.xml";
    // A fixed seed repeats the same kill times on every run.
    std::minstd_rand random(20261213);
    for (int kill = 0; kill < 20; ++kill) {
        ASSERT_TRUE(XmlDatabase::Save(file, older));
        const pid_t child = ::fork();
        // The child saves the newer list forever and never returns to the test code, so only
        // SIGKILL ends it.
        if (child == 0) {
            for (;;)
                (void)XmlDatabase::Save(file, newer);
        }
        // A random wait of up to 30000 microseconds lands the kill at varying moments, sometimes
        // before any save has started.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        TGameList loaded;
        // The file must always load in full, never half written.
        ASSERT_TRUE(XmlDatabase::Load(file, loaded)) << "kill " << kill;
        ASSERT_EQ(loaded.Size(), 2000u);
        EXPECT_TRUE(loaded[0] == older[0] || loaded[0] == newer[0]);
        // The first and last games must carry the same marker, so the file is wholly the old list
        // or wholly the new one.
        EXPECT_EQ(loaded[1999].a.ends_with(" (new)"), loaded[0].a.ends_with(" (new)")) << "one file, not a mix";
    }
}

} // namespace
} // namespace vantrel
