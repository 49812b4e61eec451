/*
 * Pins the rules that pull box-shot addresses out of scraped markup. They cover the first
 * acceptable image tag under an image-server prefix, a viewer page taken from a link list, a
 * picture base cut before "front", and a technical-info page beside a review. Tag and link texts
 * come without angle brackets, and nullopt means no match.
 */
#include "core/research/BoxShotRules.h"

#include <gtest/gtest.h>

namespace vantrel::research {
namespace {

// Every accepted picture starts with this prefix; the sixth case differs only in its host and is
// refused.
constexpr char kPrefix[] = "http://img.example/gamespot/images/";

TEST(BoxShotRulesTest, ThePictureIsTheFirstImageTagOnTheImageServerWithABoxShotPath) {
    // Tags are listed in page order and the first acceptable one decides, so news/3.jpg after
    // all/2.jpg is never reached; an address cut off after .j or .jp still comes back ending in
    // .jpg.
    const struct {
        std::vector<std::string> tags;
        std::optional<std::string> address;
    } cases[] = {
        {{"img src=\"http://img.example/gamespot/images/box/1_boxshot.jpg\" alt=x"},
         "http://img.example/gamespot/images/box/1_boxshot.jpg"},
        {{"img src=\"http://img.example/gamespot/images/logo.gif\"",
          "img src=\"http://img.example/gamespot/images/all/2.jpg\"",
          "img src=\"http://img.example/gamespot/images/news/3.jpg\""},
         "http://img.example/gamespot/images/all/2.jpg"},
        {{"img src=http://img.example/gamespot/images/boxshots/4.jpg"},
         "http://img.example/gamespot/images/boxshots/4.jpg"},
        {{"img src=\"http://img.example/gamespot/images/5_box.j"}, "http://img.example/gamespot/images/5_box.jpg"},
        {{"img src=\"http://img.example/gamespot/images/6_box.jp\" w=1"},
         "http://img.example/gamespot/images/6_box.jpg"},
        {{"img src=\"http://other.example/gamespot/images/7_box.jpg\""}, std::nullopt},
        {{"img src=\"http://img.example/gamespot/images/8.jpg\""}, std::nullopt},
        {{}, std::nullopt},
    };
    // The failure message shows the last tag, or nothing for the empty list.
    for (const auto& c : cases)
        EXPECT_EQ(BoxShotPictureAddress(c.tags, kPrefix), c.address) << (c.tags.empty() ? "" : c.tags.back());
}

TEST(BoxShotRulesTest, TheViewerPageComesFromTheBoxShotLink) {
    // The links are separated by CRLF. The href's path already begins with the base's /pages,
    // which appears only once in the result, and the closing quote ends the address before target.
    const std::string links = "a href=\"/pages/index.html\"\r\n"
                              "a href=\"/pages/image_viewer/boxshot.php?pid=915215&img=1\" target=\"_blank\"";
    EXPECT_EQ(ViewerPageAddress(links, "http://www.example/pages"),
              "http://www.example/pages/image_viewer/boxshot.php?pid=915215&img=1");
    // Without that leading /pages, or for a page other than boxshot.php, there is no viewer
    // address.
    EXPECT_EQ(ViewerPageAddress("a href=\"/image_viewer/boxshot.php?pid=1\"", "http://www.example/pages"),
              std::nullopt);
    EXPECT_EQ(ViewerPageAddress("a href=\"/image_viewer/screens.php?pid=1\" target=x", "p"), std::nullopt);
}

TEST(BoxShotRulesTest, TheBoxShotBaseEndsBeforeFront) {
    const struct {
        std::vector<std::string> tags;
        std::optional<std::string> base;
    } cases[] = {
        {{"img src=\"a.gif\"", "img id=\"main_image\" src=\"http://i.example/box/9_front.jpg\" alt=\"x\""},
         "http://i.example/box/9_"},
        {{"img id=\"main_image\" src=\"http://i.example/a_front_b_front.jpg\""}, "http://i.example/a_"},
        {{"img id=\"main_image\" src=\"http://i.example/9_back.jpg\""}, std::nullopt},
        {{"img src=\"http://i.example/9_front.jpg\" id=\"main_image\""}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxShotBase(c.tags), c.base) << c.tags.back();
}

TEST(BoxShotRulesTest, TheTechnicalPageReplacesTheLastPathPiece) {
    EXPECT_EQ(TechInfoAddress("http://www.example/xbox/action/halo/review.html"),
              "http://www.example/xbox/action/halo/techinfo.html");
    // A trailing slash leaves an empty last piece to replace; with no slash at all nothing is
    // removed and the name is simply appended.
    EXPECT_EQ(TechInfoAddress("http://www.example/xbox/halo/"), "http://www.example/xbox/halo/techinfo.html");
    EXPECT_EQ(TechInfoAddress("review.html"), "review.htmltechinfo.html");
}

} // namespace
} // namespace vantrel::research
