/*
 * Drives GameResearch against a fake transport that serves stored bodies by address and records
 * each request, with a temporary home for settings and media. A run reads the review page, then
 * the viewer page, downloads the front and back box shots under media/xbox/boxshots, and finally
 * reads the technical page. It returns 30 lines, a caption for the apply button, notices,
 * addresses to open and the last page read. It also records the review address in the settings
 * under the file-safe title. Tests remove or spoil single pages and files to show which steps each
 * failure skips.
 */
#include "core/research/GameResearch.h"

#include "core/settings/IniFile.h"
#include "support/FakeTransport.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

constexpr char kReview[] = "http://www.gamespot.com/xbox/action/starsiege/review.html";
constexpr char kViewer[] = "http://www.gamespot.com/pages/image_viewer/boxshot.php?pid=915215&amp;img=1";
constexpr char kTechInfo[] = "http://www.gamespot.com/xbox/action/starsiege/techinfo.html";
constexpr char kPicture[] = "http://image.gamespot.com/gamespot/images/box/5/2/1/915215_69923_boxshot_thumb.jpg";
constexpr char kFront[] = "http://image.gamespot.com/gamespot/images/box/5/2/1/915215_69923_front.jpg";
constexpr char kBack[] = "http://image.gamespot.com/gamespot/images/box/5/2/1/915215_69923_back.jpg";
constexpr char kTitle[] = "Star Siege: Red/Blue?";
// Box-shot names drop the title's spaces and punctuation, so they are built from kSafeTitle.
constexpr char kSafeTitle[] = "StarSiegeRedBlue";
constexpr char kBothSizes[] = " (bigfront: 100x12) (bigback: 12x140)";

// Eight detail lines come first, then the 22 flags in writing order as code=value, and non-ASCII
// text is kept.
const std::vector<std::string> kAllLines = {
    "11/05/2004",
    "USA",
    "Action > First-Person Shooter",
    "Les Jeux Fran\u00E7ais Interactive",
    "Bungie & Friends Software",
    "8.7",
    "1-16",
    "M - Blood and Gore, Violence",
    "a01=1",
    "a02=0",
    "a03=1",
    "a04=1",
    "a05=0",
    "a06=0",
    "a07=1",
    "b01=1",
    "b02=1",
    "b03=0",
    "b04=1",
    "b05=1",
    "b06=0",
    "c01=1",
    "c02=1",
    "c03=1",
    "c04=0",
    "d01=1",
    "d02=1",
    "d03=0",
    "e01=1",
    "e02=0",
};

class GameResearchTest : public ::testing::Test {
protected:
    // Every test starts from the UTF-8 pages, and a test can call ServeSite again to swap in
    // another encoding.
    GameResearchTest() { ServeSite("utf8"); }

    void ServeSite(const std::string& encoding) {
        transport.bodies[kReview] = test::ReadTestData("research/review-" + encoding + ".html");
        transport.bodies[kViewer] = test::ReadTestData("research/viewer.html");
        transport.bodies[kTechInfo] = test::ReadTestData("research/techinfo-" + encoding + ".html");
        transport.bodies[kFront] = test::ReadTestData("research/front.jpg");
        transport.bodies[kBack] = test::ReadTestData("research/back.jpg");
    }

    GameResearch::Result Go(std::string_view title = kTitle) { return research.Go(kReview, title); }

    // A side's box shot is stored in that side's folder, named with the safe title, an underscore
    // and the side.
    std::filesystem::path Stored(std::string_view side) const {
        return home /
               ("media/xbox/boxshots/" + std::string(side) + "/" + kSafeTitle + "_" + std::string(side) + ".jpg");
    }

    // Every file below the box-shot folders, to show that nothing else was left there.
    std::vector<std::string> BoxShotFolderContents() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(home / "media/xbox/boxshots"))
            return names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home / "media/xbox/boxshots"))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir home;
    test::FakeTransport transport;
    IniFile settings{home / "Vantrel.ini"};
    // Members are initialised in declaration order, and research is built from the ones above it,
    // so it must stay declared last.
    GameResearch research{transport, MediaPaths(home.Path()), settings, ResearchSites{}};
};

TEST_F(GameResearchTest, AFullRunGivesThirtyLinesStoresBothBoxShotsAndRecordsTheAddress) {
    const GameResearch::Result result = Go();
    EXPECT_TRUE(result.reviewPageRead);
    EXPECT_EQ(result.lines, kAllLines);
    EXPECT_EQ(result.applyCaption, std::string("Apply Results (downloaded 2 new large boxshots)") + kBothSizes);
    EXPECT_TRUE(result.notices.empty());
    // The addresses to open are kPicture and kBack, and the downloaded front address is not among
    // them.
    EXPECT_EQ(result.addressesToOpen, (std::vector<std::string>{kPicture, kBack}));
    EXPECT_EQ(transport.requests, (std::vector<std::string>{kReview, kViewer, kFront, kBack, kTechInfo}));
    EXPECT_NE(result.lastPage.text.find("Technical Information"), std::string::npos) << "the views show the last page";

    EXPECT_EQ(home.Read("media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg"), transport.bodies[kFront]);
    EXPECT_EQ(home.Read("media/xbox/boxshots/back/StarSiegeRedBlue_back.jpg"), transport.bodies[kBack]);
    EXPECT_EQ(BoxShotFolderContents(),
              (std::vector<std::string>{"StarSiegeRedBlue_back.jpg", "StarSiegeRedBlue_front.jpg"}));
    EXPECT_EQ(settings.Read("gamespot", kSafeTitle), kReview);
}

TEST_F(GameResearchTest, WindowsPagesGiveTheSameLines) {
    ServeSite("1252");
    EXPECT_EQ(Go().lines, kAllLines);
}

// Stored JPEG box shots count as not new and are not fetched. The back address drops out of the
// addresses to open, yet the size note still lists both sides.
TEST_F(GameResearchTest, StoredBoxShotsAreKeptAndNotDownloadedAgain) {
    home.Write("media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg", transport.bodies[kFront]);
    home.Write("media/xbox/boxshots/back/StarSiegeRedBlue_back.jpg", transport.bodies[kBack]);
    const GameResearch::Result result = Go();
    EXPECT_EQ(result.applyCaption, std::string("Apply Results (downloaded 0 new large boxshots)") + kBothSizes);
    EXPECT_EQ(transport.CountRequests(kFront) + transport.CountRequests(kBack), 0u);
    EXPECT_EQ(result.addressesToOpen, (std::vector<std::string>{kPicture}));
}

// A stored front that is not a JPEG is deleted and not fetched again in this run, so only the back
// is downloaded and noted.
TEST_F(GameResearchTest, AStoredFileThatIsNoJpegIsDeletedAndItsSideSkipped) {
    home.Write("media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg", "<html>not a picture</html>");
    const GameResearch::Result result = Go();
    EXPECT_EQ(result.applyCaption, "Apply Results (downloaded 1 new large boxshots) (bigback: 12x140)");
    EXPECT_FALSE(std::filesystem::exists(Stored("front")));
    EXPECT_EQ(transport.CountRequests(kFront), 0u);
    EXPECT_TRUE(std::filesystem::exists(Stored("back")));
}

// Each failure must leave both box-shot folders empty while all 30 lines still come back. The
// failures are an error page, no answer, a write that fails, and a body longer than
// kMaxBoxShotBytes.
TEST_F(GameResearchTest, DownloadsThatGiveNoJpegLeaveNoFile) {
    const struct {
        const char* what;
        std::function<void(test::FakeTransport&)> serve;
    } cases[] = {
        {"error pages", [](test::FakeTransport& t) { t.bodies[kFront] = t.bodies[kBack] = "<html>404</html>"; }},
        {"unreachable",
         [](test::FakeTransport& t) {
             t.bodies.erase(kFront);
             t.bodies.erase(kBack);
         }},
        {"unwritable",
         [](test::FakeTransport& t) {
             t.unwritable = {kFront, kBack};
         }},
        {"too large",
         [](test::FakeTransport& t) {
             t.bodies[kFront] = "\xFF\xD8" + std::string(GameResearch::kMaxBoxShotBytes, '\0');
             t.bodies.erase(kBack);
         }},
    };
    for (const auto& c : cases) {
        // Each case gets its own home and transport, so files or requests from one case cannot
        // hide another case's failure.
        test::TempDir caseHome;
        test::FakeTransport caseTransport;
        caseTransport.bodies = transport.bodies;
        c.serve(caseTransport);
        IniFile caseSettings(caseHome / "Vantrel.ini");
        GameResearch caseResearch(caseTransport, MediaPaths(caseHome.Path()), caseSettings, ResearchSites{});
        const GameResearch::Result result = caseResearch.Go(kReview, kTitle);
        EXPECT_EQ(result.applyCaption, "Apply Results (downloaded 0 new large boxshots)") << c.what;
        EXPECT_EQ(result.lines.size(), 30u) << c.what;
        EXPECT_EQ(result.addressesToOpen, (std::vector<std::string>{kPicture})) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(caseHome / "media/xbox/boxshots/front")) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(caseHome / "media/xbox/boxshots/back")) << c.what;
    }
}

// Without the review page nothing else is requested, no lines come back and no settings file is
// written.
TEST_F(GameResearchTest, AnUnretrievableReviewPageStopsTheRunAtOnce) {
    transport.bodies.erase(kReview);
    const GameResearch::Result result = Go();
    EXPECT_FALSE(result.reviewPageRead);
    EXPECT_EQ(result.notices,
              (std::vector<std::string>{"Damn! The URL provided (" + std::string(kReview) + ") was not retrievable."}));
    EXPECT_TRUE(result.lines.empty());
    EXPECT_EQ(result.applyCaption, "Apply Results");
    EXPECT_EQ(transport.requests, (std::vector<std::string>{kReview}));
    EXPECT_FALSE(settings.FileExists());
}

// A missing viewer page costs only the box shots. All 30 lines still arrive, and the caption
// carries no download count.
TEST_F(GameResearchTest, AnUnretrievableViewerPageSkipsOnlyTheBoxShots) {
    transport.bodies.erase(kViewer);
    const GameResearch::Result result = Go();
    EXPECT_EQ(result.notices, (std::vector<std::string>{GameResearch::NotRetrievable(kViewer)}));
    EXPECT_EQ(result.lines, kAllLines);
    EXPECT_EQ(result.applyCaption, "Apply Results");
    EXPECT_TRUE(BoxShotFolderContents().empty());
}

TEST_F(GameResearchTest, AnUnretrievableTechnicalPageEndsAfterLineSeven) {
    transport.bodies.erase(kTechInfo);
    const GameResearch::Result result = Go();
    EXPECT_EQ(result.notices, (std::vector<std::string>{GameResearch::NotRetrievable(kTechInfo)}));
    // Without the technical page only 8 lines come back, with the seventh empty and the eighth cut
    // to M. So the full values of those two lines depend on the technical page.
    std::vector<std::string> reviewLines(kAllLines.begin(), kAllLines.begin() + 8);
    reviewLines[6] = "";
    reviewLines[7] = "M";
    EXPECT_EQ(result.lines, reviewLines);
    EXPECT_EQ(result.applyCaption, std::string("Apply Results (downloaded 2 new large boxshots)") + kBothSizes);
    EXPECT_TRUE(result.lastPage.text.empty());
}

// A title made only of spaces and characters dropped from file names leaves no name. Then no box
// shot is fetched and no settings file is written, though the lines still come back.
TEST_F(GameResearchTest, ATitleThatLeavesNoFileNameStoresNothing) {
    const GameResearch::Result result = Go(" /?: ");
    EXPECT_EQ(result.lines, kAllLines);
    EXPECT_EQ(result.applyCaption, "Apply Results");
    EXPECT_FALSE(settings.FileExists());
    EXPECT_EQ(transport.CountRequests(kFront), 0u);
}

TEST_F(GameResearchTest, AViewerPageWithoutAMainImageFetchesNoBoxShots) {
    // A viewer page whose only image is not the main one leads to no download requests.
    transport.bodies[kViewer] = "<html><img src=\"http://image.gamespot.com/x_front.jpg\"></html>";
    const GameResearch::Result result = Go();
    EXPECT_EQ(result.applyCaption, "Apply Results");
    EXPECT_EQ(transport.requests, (std::vector<std::string>{kReview, kViewer, kTechInfo}));
}

} // namespace
} // namespace vantrel
