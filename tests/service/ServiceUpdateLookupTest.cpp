/*
 * Checks how the service answers /getupdate.php for an upd value, and how the publishing script
 * copies a built data folder into the service's root. The fixture writes a data folder of update
 * files, thumbnails and a gzip index, runs the script on it, then starts the service on the root.
 * Lookups compare the bare body with the expected game's l, and an empty body means no match.
 * Other tests write files straight into root/data to see which ones the service skips, or rewrite
 * them while it runs to measure how soon changes show.
 */
#include "ServiceProcess.h"
#include "core/database/TGameList.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/Gzip.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <thread>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Long enough for a file time to be trusted by the service's change check.
constexpr std::chrono::milliseconds kSettle{120};

TGame GameWithNumber(int seed, std::string number) {
    TGame game = test::MakeGame(seed);
    // Only m is replaced; every other field comes from MakeGame(seed).
    game.m = std::move(number);
    return game;
}

// A data folder laid out as "vantrel-tool build-updates" leaves it, published with the script.
class ServiceUpdateLookupTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(temp / "root"); }

    void Start() {
        service = std::make_unique<test::ServiceProcess>(std::vector<std::string>{"--root", (temp / "root").string()});
    }

    void WriteDataFolder(const std::vector<TGame>& games) {
        // Cleared first so games left out of a later call leave no files behind for the script to
        // copy.
        fs::remove_all(temp / "data");
        TGameList list;
        for (const TGame& game : games) {
            list.Append(game);
            temp.Write("data/media/xbox/upd_xbox/" + game.l + ".upd", UpdateFileBuilder::UpdateFileBytes(game));
            temp.Write("data/media/xbox/thumbnails/front/" + game.l + ".jpg", "front of " + game.l);
            temp.Write("data/media/xbox/thumbnails/back/" + game.l + ".jpg", "back of " + game.l);
        }
        // The index lists the same games, gzip-compressed; PublishRefusesAFolderWithoutAnIndex
        // shows the script refuses a folder lacking it.
        temp.Write("data/updates.vtl", gzip::Compress(UpdateFileBuilder::BuildIndex(list).Serialize()));
    }

    int RunPublish(const fs::path& data) {
        // Both paths are single-quoted for the shell; standard output is dropped and standard
        // error is kept in publish.err for failure messages.
        const std::string command = std::string(VANTREL_PUBLISH_SCRIPT) + " '" + data.string() + "' '" +
                                    (temp / "root").string() + "' >/dev/null 2>" + (temp / "publish.err").string();
        const int status = std::system(command.c_str());
        // std::system returns a wait status, decoded here; -1 when the script did not exit
        // normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Publish(const std::vector<TGame>& games) {
        WriteDataFolder(games);
        ASSERT_EQ(RunPublish(temp / "data"), 0) << temp.Read("publish.err");
    }

    std::string GameIdFor(const std::string& number) {
        const auto result = service->Client().Get("/getupdate.php?upd=" + number);
        // A lost request yields text that no expected id equals, not even the empty one, so it
        // cannot pass as "no match".
        return result ? result->body : "(no answer)";
    }

    test::TempDir temp;
    std::unique_ptr<test::ServiceProcess> service;
};

TEST_F(ServiceUpdateLookupTest, AnswersTheIdOfThePublishedNumber) {
    const TGame twelve = GameWithNumber(1, "12");
    const TGame forty = GameWithNumber(2, "40");
    Publish({twelve, forty});
    Start();

    const struct {
        std::string number;
        std::string id;
    } cases[] = {
        {"12", twelve.l}, {"40", forty.l}, {"41", ""},  {"0", ""},     {"65535", ""},
        {"65548", ""},    {"-12", ""},     {"12a", ""}, {"%2012", ""}, {"", ""},
    };
    for (const auto& lookup : cases)
        EXPECT_EQ(GameIdFor(lookup.number), lookup.id) << "upd=" << lookup.number;
}

TEST_F(ServiceUpdateLookupTest, ARepublishedFolderIsAnsweredAtOnce) {
    TGame renumbered = GameWithNumber(1, "12");
    const TGame removed = GameWithNumber(2, "40");
    Publish({renumbered, removed});
    // Lets the published files age past the settle time before the service first reads them.
    std::this_thread::sleep_for(kSettle);
    Start();
    ASSERT_EQ(GameIdFor("12"), renumbered.l);
    ASSERT_EQ(GameIdFor("40"), removed.l);

    // Moves the first game from 12 to 99, gives 12 to a new game, and leaves the game at 40 out of
    // the republished folder.
    renumbered.m = "99";
    const TGame added = GameWithNumber(3, "12");
    Publish({renumbered, added});

    // Checked right after the script returns, with no wait, unlike the in-place test below.
    EXPECT_EQ(GameIdFor("99"), renumbered.l);
    EXPECT_EQ(GameIdFor("12"), added.l);
    EXPECT_EQ(GameIdFor("40"), "");
}

TEST_F(ServiceUpdateLookupTest, AFileOverwrittenInPlaceIsNoticedWithinTheFullCheckInterval) {
    TGame game = GameWithNumber(1, "12");
    Publish({game});
    std::this_thread::sleep_for(kSettle);
    Start();
    ASSERT_EQ(GameIdFor("12"), game.l);

    game.m = "13";
    // Rewritten in place under the same name, without running the script.
    temp.Write("root/data/" + game.l + ".upd", UpdateFileBuilder::UpdateFileBytes(game));
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(3);
    // Polls every 50 ms for up to 3 s, timed from just after the write.
    while (GameIdFor("13").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    EXPECT_EQ(GameIdFor("13"), game.l);
    // Once the new value answers, the old one must not.
    EXPECT_EQ(GameIdFor("12"), "");
    // The change must show within 2.5 s of the write.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(ServiceUpdateLookupTest, SkipsFilesThatAreNotUsableUpdateFiles) {
    const TGame good = GameWithNumber(1, "12");
    const TGame misnamed = GameWithNumber(2, "50");
    const TGame notUpd = GameWithNumber(3, "60");
    const TGame twinA = GameWithNumber(4, "70");
    const TGame twinB = GameWithNumber(5, "70");
    temp.Write("root/data/" + good.l + ".upd", UpdateFileBuilder::UpdateFileBytes(good));
    // The file is named after a different id than the game it holds, which the service skips and
    // logs.
    temp.Write("root/data/" + test::MakeId(9) + ".upd", UpdateFileBuilder::UpdateFileBytes(misnamed));
    // Only files ending in .upd are read, so this game never answers.
    temp.Write("root/data/" + notUpd.l + ".xml", UpdateFileBuilder::UpdateFileBytes(notUpd));
    temp.Write("root/data/" + test::MakeId(10) + ".upd", "not an update file");
    // A valid gzip stream whose document holds no game.
    temp.Write("root/data/" + test::MakeId(11) + ".upd", gzip::Compress("<Vantrel ver=\"0.1\"/>"));
    temp.Write("root/data/" + twinA.l + ".upd", UpdateFileBuilder::UpdateFileBytes(twinA));
    // Two files share an m; the service keeps the one whose l is smaller as a string.
    temp.Write("root/data/" + twinB.l + ".upd", UpdateFileBuilder::UpdateFileBytes(twinB));
    Start();

    EXPECT_EQ(GameIdFor("12"), good.l);
    EXPECT_EQ(GameIdFor("50"), "");
    EXPECT_EQ(GameIdFor("60"), "");
    EXPECT_EQ(GameIdFor("70"), std::min(twinA.l, twinB.l));
    const std::string log = service->Log();
    // Only the misnamed file and the non-gzip file are checked for a "skipped" line with their
    // full path.
    EXPECT_NE(log.find("skipped " + (temp / "root/data" / (test::MakeId(9) + ".upd")).string()), std::string::npos)
        << log;
    EXPECT_NE(log.find("skipped " + (temp / "root/data" / (test::MakeId(10) + ".upd")).string()), std::string::npos)
        << log;
}

TEST_F(ServiceUpdateLookupTest, PublishMirrorsTheDataFolderIntoTheRoot) {
    const TGame kept = GameWithNumber(1, "12");
    const TGame dropped = GameWithNumber(2, "40");
    Publish({kept, dropped});
    const std::string twoGameIndex = temp.Read("data/updates.vtl");
    // Republished without the dropped game, so the checks below show the script both replaces and
    // deletes.
    Publish({kept});

    EXPECT_EQ(temp.Read("root/updates.vtl"), temp.Read("data/updates.vtl"));
    EXPECT_NE(temp.Read("root/updates.vtl"), twoGameIndex);
    // The update file is copied byte for byte, and it still is the kept game's compressed document.
    const std::string published = temp.Read("root/data/" + kept.l + ".upd");
    EXPECT_EQ(published, temp.Read("data/media/xbox/upd_xbox/" + kept.l + ".upd"));
    // Every gzip stream starts with these two bytes.
    ASSERT_EQ(published.substr(0, 2), "\x1f\x8b") << "the published file is no gzip stream";
    const auto document = gzip::Decompress(published);
    ASSERT_TRUE(document) << document.error().message;
    EXPECT_TRUE(document->starts_with("<?xml")) << *document;
    EXPECT_NE(document->find("<Vantrel ver=\"0.1\">"), std::string::npos) << *document;
    EXPECT_NE(document->find(" l=\"" + kept.l + "\""), std::string::npos) << *document;
    EXPECT_NE(document->find(" m=\"12\""), std::string::npos) << *document;
    EXPECT_EQ(temp.Read("root/thumbnails/front/" + kept.l + ".jpg"), "front of " + kept.l);
    EXPECT_EQ(temp.Read("root/thumbnails/back/" + kept.l + ".jpg"), "back of " + kept.l);
    // Each folder must hold only the kept game's file, so the dropped game's files were removed
    // from the root.
    for (const char* folder : {"data", "thumbnails/front", "thumbnails/back"}) {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(temp / "root" / folder)) {
            EXPECT_TRUE(entry.path().filename().string().starts_with(kept.l)) << entry.path();
            ++count;
        }
        EXPECT_EQ(count, 1U) << folder;
    }
}

TEST_F(ServiceUpdateLookupTest, PublishRefusesAFolderWithoutAnIndex) {
    fs::create_directories(temp / "empty");
    EXPECT_EQ(RunPublish(temp / "empty"), 1);
    EXPECT_NE(temp.Read("publish.err").find("build-updates"), std::string::npos) << temp.Read("publish.err");
    // Nothing reaches the root when the script refuses.
    EXPECT_FALSE(fs::exists(temp / "root/updates.vtl"));
}

} // namespace
} // namespace vantrel
