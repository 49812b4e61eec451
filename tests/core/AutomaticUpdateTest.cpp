/*
 * Tests AutomaticUpdate, which fetches the service's gzip-compressed update index, fetches the
 * update files and box art pictures that the revisions call for, applies them to the local game
 * list and saves the database. The fixture fakes the service with FakeTransport: Publish fills in
 * one game's update file, its GetUpdate answer and both pictures, and PublishIndex compresses an
 * index of everything published so far, so it has to follow the Publish calls it should list. Run
 * builds a fresh AutomaticUpdate on the fixture's Tmain and returns its Report, while
 * RecordingProgress keeps every caption, text, bar and pause the session shows, for the checks on
 * progress.
 */
#include "core/update/AutomaticUpdate.h"

#include "core/database/XmlDatabase.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/Gzip.h"
#include "support/FakeTransport.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace std::string_literals;

// Pause length handed to every session; one test checks that each pause lasts exactly this long.
constexpr std::chrono::milliseconds kPause{250};

// Records each progress call instead of showing it, so tests can check what the session displayed,
// how often it processed events and how long it paused.
class RecordingProgress : public SessionProgress {
public:
    void SetCaption(const std::string& text) override { captions.push_back(text); }
    void SetProgressText(const std::string& text) override { texts.push_back(text); }
    void SetBar(int maximum, int position) override { bars.emplace_back(maximum, position); }
    void ProcessEvents() override { ++eventRounds; }
    void Wait(std::chrono::milliseconds time) override {
        ++pauses;
        waited += time;
    }

    bool Showed(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }

    std::vector<std::string> captions;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> bars;
    int eventRounds = 0;
    int pauses = 0;
    std::chrono::milliseconds waited{0};
};

// A picture as the service sends it: a JPEG of at least 256 bytes whose bytes tell the game and
// side apart.
std::string Picture(const std::string& id, const std::string& side) {
    // The 300 padding bytes keep the length above 256 for any side and id.
    return "\xFF\xD8" + side + id + std::string(300, 'p');
}

class AutomaticUpdateTest : public ::testing::Test {
protected:
    AutomaticUpdateTest() { main.AddDefaultMessages(); }

    // Puts a game on the service: its update file, its id answer and both pictures.
    void Publish(const TGame& game) {
        published.push_back(game);
        // UpdateFile and both thumbnails are keyed by l and GetUpdate by m; the GetUpdate body is
        // l followed by CRLF.
        transport.bodies[endpoints.UpdateFile(game.l)] = UpdateFileBuilder::UpdateFileBytes(game);
        transport.bodies[endpoints.GetUpdate(game.m)] = game.l + "\r\n";
        transport.bodies[endpoints.Thumbnail("front", game.l)] = Picture(game.l, "front");
        transport.bodies[endpoints.Thumbnail("back", game.l)] = Picture(game.l, "back");
    }

    // Publishes the index of the published games.
    void PublishIndex() {
        TGameList games;
        for (const TGame& game : published)
            games.Append(game);
        // The index is stored compressed; the unusable-index test later puts other bodies under
        // this same key.
        transport.bodies[endpoints.UpdateIndex()] = gzip::Compress(UpdateFileBuilder::BuildIndex(games).Serialize());
    }

    void HaveLocally(const TGame& game) { main.Games.Append(game); }

    AutomaticUpdate::Report Run() {
        // A new AutomaticUpdate is built on each call, so repeated runs in one test share only the
        // fixture's Tmain, transport and progress.
        return AutomaticUpdate(main, transport, parser, endpoints, progress, kPause).Run();
    }

    std::filesystem::path Front(const std::string& id) const { return *main.Paths.FrontThumbnail(id); }
    std::filesystem::path Back(const std::string& id) const { return *main.Paths.BackThumbnail(id); }
    std::string ReadFile(const std::filesystem::path& path) const {
        // TempDir reads by relative path, so absolute media paths are first made relative to the
        // test folder.
        return dir.Read(std::filesystem::relative(path, dir.Path()).string());
    }

    TGame WithRevision(int seed, const std::string& revision) const {
        TGame game = test::MakeGame(seed);
        game.n = revision;
        return game;
    }

    test::TempDir dir;
    // Tmain is rooted at the temporary folder, so the database and media files it writes all land
    // inside dir.
    Tmain main{dir.Path(), {}};
    test::FakeTransport transport;
    TKeelWebParser parser{transport};
    ServiceEndpoints endpoints{"http://svc"};
    RecordingProgress progress;
    std::vector<TGame> published;
};

TEST_F(AutomaticUpdateTest, AnEmptyDatabaseReceivesEveryPublishedGame) {
    for (int seed : {1, 2, 3})
        Publish(WithRevision(seed, "2"));
    PublishIndex();

    const auto report = Run();
    // An empty stoppedBecause means the run went through to the end.
    EXPECT_EQ(report.stoppedBecause, "");
    EXPECT_EQ(report.unknownNumbers, 3u);
    EXPECT_EQ(report.gamesAdded, 3u);
    EXPECT_TRUE(report.saved);
    // The last game to fetch is processed first, so the games arrive in reverse order.
    ASSERT_EQ(main.Games.Size(), 3u);
    EXPECT_EQ(main.Games[0], published[2]);
    EXPECT_EQ(main.Games[2], published[0]);
    for (const TGame& game : published) {
        EXPECT_EQ(ReadFile(Front(game.l)), Picture(game.l, "front"));
        EXPECT_EQ(ReadFile(Back(game.l)), Picture(game.l, "back"));
    }
    TGameList saved;
    ASSERT_TRUE(XmlDatabase::Load(main.Paths.DatabaseFile(), saved));
    EXPECT_EQ(saved.Size(), 3u);
    // A successful save leaves DatabaseModified cleared.
    EXPECT_FALSE(main.DatabaseModified);

    EXPECT_EQ(progress.captions, (std::vector<std::string>{"Automatic Game Updates"}));
    for (const char* text :
         {"Please wait.", "Analyzing Updates", "Checking updates for game 1 of 3 games.",
          "Getting updates for game 3 of 3 games.", "Validating data for 2 of 3 game updates.",
          "Processing data for 1 of 3 game updates.", "Updating game 3 of 3 games.", "Saving Updated Database"})
        EXPECT_TRUE(progress.Showed(text)) << text;
    EXPECT_EQ(progress.eventRounds, 3);
    EXPECT_EQ(progress.pauses, 3 + 6) << "one pause after each update file and each picture";
    EXPECT_EQ(progress.waited, 9 * kPause) << "each pause is as long as the session asked";
    const auto scratch = main.Paths.SubFolder(MediaPaths::kUpdates);
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "only the scratch folder itself is left for start-up to remove";
    // RemoveScratchFolder then deletes the emptied scratch folder itself.
    AutomaticUpdate::RemoveScratchFolder(main.Paths);
    EXPECT_FALSE(std::filesystem::exists(scratch));
}

TEST_F(AutomaticUpdateTest, RevisionsDecideWhatIsFetched) {
    struct Case {
        const char* local;
        const char* published;
        bool frontExists;
        bool dataFetched;
        bool frontFetched;
        bool backFetched;
    };
    // Each row gives the local and published n, whether an old front exists, and what must be
    // fetched: equal values fetch nothing, a published "4" over "3" fetches data and both
    // pictures, "5" over "3" fetches data and only a missing front, "1" over "" fetches data only,
    // "2" over "abc" with no front fetches everything, and "3" under a local "4" fetches nothing.
    const Case cases[] = {
        {"3", "3", true, false, false, false},  {"3", "4", true, true, true, true},
        {"3", "5", true, true, false, false},   {"3", "5", false, true, true, false},
        {"", "1", true, true, false, false},    {"abc", "2", false, true, true, true},
        {"4", "3", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " -> " + c.published + (c.frontExists ? " with front" : ""));
        // Every case gets its own folder, Tmain and transport, so no picture, request or saved
        // database from one case leaks into the next.
        test::TempDir caseDir;
        Tmain caseMain(caseDir.Path(), {});
        caseMain.AddDefaultMessages();
        test::FakeTransport service;
        TKeelWebParser caseParser(service);

        const TGame before = WithRevision(1, c.local);
        TGame after = WithRevision(1, c.published);
        after.a = "Renamed";
        // Game 7 stands unchanged in both the local list and the index, so only the second entry
        // may change.
        caseMain.Games.Append(test::MakeGame(7));
        caseMain.Games.Append(before);
        std::filesystem::create_directories(Front(before.l).parent_path().lexically_relative(dir.Path()));
        // Thumbnail paths come from the fixture's Tmain and are rebased onto the case folder.
        const auto front = caseDir.Path() / Front(before.l).lexically_relative(dir.Path());
        const auto back = caseDir.Path() / Back(before.l).lexically_relative(dir.Path());
        if (c.frontExists)
            caseDir.Write(front.lexically_relative(caseDir.Path()).string(), "old front");
        // The old back always exists, so a fetched back shows up as replaced bytes.
        caseDir.Write(back.lexically_relative(caseDir.Path()).string(), "old back");

        TGameList index;
        index.Append(test::MakeGame(7));
        index.Append(after);
        service.bodies[endpoints.UpdateIndex()] = gzip::Compress(UpdateFileBuilder::BuildIndex(index).Serialize());
        service.bodies[endpoints.UpdateFile(after.l)] = UpdateFileBuilder::UpdateFileBytes(after);
        service.bodies[endpoints.Thumbnail("front", after.l)] = Picture(after.l, "front");
        service.bodies[endpoints.Thumbnail("back", after.l)] = Picture(after.l, "back");

        AutomaticUpdate(caseMain, service, caseParser, endpoints, progress, kPause).Run();
        ASSERT_EQ(caseMain.Games.Size(), 2u);
        EXPECT_EQ(caseMain.Games[1].a, c.dataFetched ? "Renamed" : before.a) << "replaced in place";
        EXPECT_EQ(caseMain.Games[0], test::MakeGame(7));
        EXPECT_EQ(service.CountRequests(endpoints.Thumbnail("front", after.l)), c.frontFetched ? 1u : 0u);
        EXPECT_EQ(service.CountRequests(endpoints.Thumbnail("back", after.l)), c.backFetched ? 1u : 0u);
        EXPECT_EQ(caseDir.Read(back.lexically_relative(caseDir.Path()).string()),
                  c.backFetched ? Picture(after.l, "back") : "old back");
        // The database file is written only when the game's data was fetched.
        EXPECT_EQ(std::filesystem::exists(caseMain.Paths.DatabaseFile()), c.dataFetched);
    }
}

TEST_F(AutomaticUpdateTest, ARefusedUpdateFileKeepsTheOldGame) {
    const TGame local = WithRevision(1, "1");
    HaveLocally(local);
    Publish(WithRevision(1, "2"));
    Publish(WithRevision(2, "0"));
    PublishIndex();
    // The first game's update file is answered with a refusal text, so its local entry stays as it
    // was while the second, unknown game is still added.
    transport.bodies[endpoints.UpdateFile(local.l)] = "File Not Found.";

    const auto report = Run();
    EXPECT_EQ(report.gamesReplaced, 0u);
    EXPECT_EQ(report.gamesAdded, 1u);
    EXPECT_EQ(main.Games[0], local);
    EXPECT_EQ(main.Games[1], published[1]);
}

TEST_F(AutomaticUpdateTest, TwoEntriesWithOneNumberApplyTheGameTwice) {
    HaveLocally(WithRevision(1, "1"));
    Publish(WithRevision(1, "3"));
    // The two identical entries are both fetched and both replace the one local game; no second
    // copy is appended.
    Publish(WithRevision(1, "3"));
    PublishIndex();

    const auto report = Run();
    EXPECT_EQ(report.gamesToFetch, 2u);
    EXPECT_EQ(report.gamesReplaced, 2u);
    ASSERT_EQ(main.Games.Size(), 1u);
    EXPECT_EQ(main.Games[0].n, "3");
}

TEST_F(AutomaticUpdateTest, AnUnusableIndexChangesNothing) {
    const std::string plainIndex = UpdateFileBuilder::BuildIndex(TGameList{}).Serialize();
    std::string countTooLarge = "\x04"
                                "0001"
                                "\x05\0\0\0"
                                "\x01\0\x01\0"s;
    std::string wrongHeader = "\x04"
                              "0002"
                              "\0\0\0\0"s;
    // Each body must end the run after the index request alone, leaving the local game and the
    // database file untouched; a missing body stands for an unreachable service.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"unreachable service", std::nullopt},
        {"one byte", "x"},
        {"service refusal", "Downloads Exceeded."},
        {"refusal inside gzip noise", "\x1f\x8b junk Bandwidth Exceeded."},
        {"wrong header", gzip::Compress(wrongHeader)},
        {"count disagreeing with length", gzip::Compress(countTooLarge)},
        {"garbage", "this is not an index at all"},
        {"damaged gzip", gzip::Compress(plainIndex + std::string(5000, 'z')).substr(0, 30)},
        {"gzip bomb", gzip::Compress(std::string(AutomaticUpdate::kMaxIndexSize + 1, '\0'))},
    };
    HaveLocally(WithRevision(1, "1"));
    Publish(WithRevision(1, "3"));
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        if (body)
            transport.bodies[endpoints.UpdateIndex()] = *body;
        else
            transport.bodies.erase(endpoints.UpdateIndex());
        // Requests are cleared for each case, so the check sees only this run's requests.
        transport.requests.clear();
        const auto report = Run();
        EXPECT_NE(report.stoppedBecause, "");
        EXPECT_EQ(transport.requests, (std::vector<std::string>{endpoints.UpdateIndex()}));
        EXPECT_EQ(main.Games[0].n, "1");
        EXPECT_FALSE(std::filesystem::exists(main.Paths.DatabaseFile()));
    }
}

TEST_F(AutomaticUpdateTest, AnIndexThatCannotBeStoredEndsTheUpdate) {
    PublishIndex();
    // The index arrives but the transport cannot store it, and the run stops with that reason.
    transport.unwritable.insert(endpoints.UpdateIndex());
    EXPECT_EQ(Run().stoppedBecause, "the update index could not be stored");
}

TEST_F(AutomaticUpdateTest, HostileAnswersNeverReachOutsideTheScratchFolder) {
    TGame sneaky = test::MakeGame(1);
    Publish(sneaky);
    // An answer made of path characters is not taken as an id, so no update file for that path is
    // ever requested.
    transport.bodies[endpoints.GetUpdate(sneaky.m)] = "../../../../../../../../tmp/pwn"; // 32 characters

    TGame lying = test::MakeGame(2);
    Publish(lying);
    TGame forged = lying;
    // The update file served for lying carries an l with parent-folder steps; it must not be
    // applied or written anywhere.
    forged.l = "../../../../etc/vantrel-forged/x";
    transport.bodies[endpoints.UpdateFile(lying.l)] = UpdateFileBuilder::UpdateFileBytes(forged);

    TGame bomb = test::MakeGame(3);
    Publish(bomb);
    // Decompresses to one byte more than kMaxUpdateFileSize, so the file is refused.
    transport.bodies[endpoints.UpdateFile(bomb.l)] =
        gzip::Compress(std::string(AutomaticUpdate::kMaxUpdateFileSize + 1, ' '));

    TGame garbage = test::MakeGame(4);
    Publish(garbage);
    // Neither gzip nor XML, so this update file is refused too.
    transport.bodies[endpoints.UpdateFile(garbage.l)] = "\x01\x02 not gzip, not xml";

    TGame good = WithRevision(5, "2");
    Publish(good);
    PublishIndex();

    const auto report = Run();
    EXPECT_EQ(report.gamesToFetch, 4u) << "the id with path characters is not taken";
    ASSERT_EQ(main.Games.Size(), 1u);
    EXPECT_EQ(main.Games[0], good);
    EXPECT_FALSE(std::filesystem::exists("/tmp/pwn.xml.gz"));
    EXPECT_EQ(transport.CountRequests(endpoints.UpdateFile("../../../../../../../../tmp/pwn")), 0u);
    std::vector<std::string> left;
    // Every regular file under the test folder is listed, so anything a rejected game wrote, or
    // any leftover scratch file, would show up here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (entry.is_regular_file())
            left.push_back(entry.path().lexically_relative(dir.Path()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Vantrel.xml", "media/xbox/thumbnails/back/" + good.l + ".jpg",
                                              "media/xbox/thumbnails/front/" + good.l + ".jpg"}));
}

TEST_F(AutomaticUpdateTest, TheDatabaseAnUpdateReplacesIsKeptAsBackup) {
    HaveLocally(WithRevision(1, "1"));
    ASSERT_TRUE(main.SaveDatabase(main.Games));
    const std::string before = dir.Read("Vantrel.xml");
    Publish(WithRevision(1, "3"));
    PublishIndex();

    ASSERT_TRUE(Run().saved);
    // The database as saved before the run is now in the backup file.
    EXPECT_EQ(dir.Read("Vantrel.xml.bak"), before);
    TGameList saved;
    ASSERT_TRUE(XmlDatabase::Load(main.Paths.DatabaseFile(), saved));
    ASSERT_EQ(saved.Size(), 1u);
    EXPECT_EQ(saved[0].n, "3");
}

TEST_F(AutomaticUpdateTest, PicturesTheServiceDoesNotHaveLeaveTheOldOnes) {
    const TGame local = WithRevision(1, "1");
    HaveLocally(local);
    dir.Write(Front(local.l).lexically_relative(dir.Path()).string(), "old front");
    dir.Write(Back(local.l).lexically_relative(dir.Path()).string(), "old back");
    Publish(WithRevision(1, "2"));
    PublishIndex();
    transport.bodies[endpoints.Thumbnail("front", local.l)] = "File Not Found.";
    // The front is answered with a refusal text and the back cannot be stored; the game is still
    // replaced, but both old pictures stay and no .upd file is left beside the front.
    transport.unwritable.insert(endpoints.Thumbnail("back", local.l));

    const auto report = Run();
    EXPECT_EQ(report.gamesReplaced, 1u);
    EXPECT_EQ(report.thumbnailsStored, 0u);
    EXPECT_EQ(ReadFile(Front(local.l)), "old front");
    EXPECT_EQ(ReadFile(Back(local.l)), "old back");
    EXPECT_FALSE(std::filesystem::exists(Front(local.l).string() + ".upd"));
}

TEST_F(AutomaticUpdateTest, AnUnreadableDatabaseIsSetAsideBeforeTheUpdateSaves) {
    dir.Write("Vantrel.xml", "<Vantrel><Game a='cut");
    // Loading fails on the cut XML; the run still saves, after setting that content aside as
    // Vantrel.xml.unreadable.
    EXPECT_FALSE(main.LoadDatabase(main.Games, main.Paths.DatabaseFile()));
    Publish(test::MakeGame(1));
    PublishIndex();

    EXPECT_TRUE(Run().saved);
    EXPECT_EQ(dir.Read("Vantrel.xml.unreadable"), "<Vantrel><Game a='cut");
    TGameList saved;
    ASSERT_TRUE(XmlDatabase::Load(main.Paths.DatabaseFile(), saved));
    EXPECT_EQ(saved.Size(), 1u);
}

} // namespace
} // namespace vantrel
