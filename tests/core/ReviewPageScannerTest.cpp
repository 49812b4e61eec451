/*
 * Tests ReviewPageScanner, which splits a page into tags and text runs. Scan walks the joined text
 * and reports, in order, each tag as what lies between "<" and the next ">". It adds an image or
 * link event when the tag is one of those kinds, and a text event for each non-empty run after a
 * tag. Text before the first tag and an unclosed last tag are not reported. JoinLines turns each
 * line break into one space and ends the text with a space. ScanPage decodes the page, drops
 * &nbsp; entities, trims each run and ends it with one space. It keeps the tags and the image and
 * link tags, which LinkText and TagText join with CRLF.
 */
#include "core/research/ReviewPageScanner.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Each callback appends "kind [text]", so the result lists events in the order Scan called them.
std::vector<std::string> EventsOf(std::string_view joinedText) {
    std::vector<std::string> events;
    // record builds one callback per event kind, copying the kind name into it.
    const auto record = [&events](const char* kind) {
        return [&events, kind](std::string_view text) {
            events.push_back(std::string(kind) + " [" + std::string(text) + "]");
        };
    };
    ReviewPageScanner::Scan(joinedText,
                            ReviewPageScanner::Events{record("tag"), record("image"), record("link"), record("text")});
    return events;
}

TEST(ReviewPageScannerTest, ReportsTagsImagesLinksAndTextsInDocumentOrder) {
    const struct {
        const char* page;
        std::vector<std::string> events;
    } cases[] = {
        {"<p>Hello</p>", {"tag [p]", "text [Hello]", "tag [/p]"}},
        {"<a HREF=\"/x\"><IMG Src=x.jpg>after",
         {"tag [a HREF=\"/x\"]", "link [a HREF=\"/x\"]", "tag [IMG Src=x.jpg]", "image [IMG Src=x.jpg]",
          "text [after]"}},
        {"<img src=a href=b>", {"tag [img src=a href=b]", "image [img src=a href=b]", "link [img src=a href=b]"}},
        {"before<b>", {"tag [b]"}},
        {"<><>x", {"tag []", "tag []", "text [x]"}},
        {"<a <b>c", {"tag [a <b]", "text [c]"}},
        {"x>y<b>z", {"tag [b]", "text [z]"}},
        {"<b>text<unclosed", {"tag [b]", "text [text]"}},
        {"no tags at all", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventsOf(c.page), c.events) << c.page;
}

TEST(ReviewPageScannerTest, JoinsLinesWithASpaceAfterEach) {
    const struct {
        const char* text;
        const char* joined;
    } cases[] = {
        {"a\r\nb", "a b "},  {"a\nb\n", "a b "}, {"a\rb", "a b "}, {"a\n\rb", "a  b "},
        {"a\n\nb", "a  b "}, {"", ""},           {"one", "one "},  {"\r\n", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReviewPageScanner::JoinLines(c.text), c.joined) << c.text;
}

TEST(ReviewPageScannerTest, TextRunsLoseNbspEntitiesAndBlanksAndEndInOneSpace) {
    const ScannedPage page =
        ReviewPageScanner::ScanPage("<td>&nbsp;</td><td> Release Date:&nbsp;</td>\n"
                                    "<td>\tNov 5,\r\n2004 </td><br>&nbsp;&nbsp; \n<p>Buy&nbsp;It</p>");
    // "Buy&nbsp;It" loses the entity with nothing in its place, and a run holding only entities
    // and blanks adds nothing to the text.
    EXPECT_EQ(page.text, "Release Date: Nov 5, 2004 BuyIt ");
    // Tags are listed whether or not a text run follows them, as "br" shows.
    EXPECT_EQ(page.tags, (std::vector<std::string>{"td", "/td", "td", "/td", "td", "/td", "br", "p", "/p"}));
}

TEST(ReviewPageScannerTest, KeepsTheViewsOfImageAndLinkTags) {
    const ScannedPage page =
        ReviewPageScanner::ScanPage("<a href=\"/one\">1</a>\n<img src=\"p.jpg\"><a Href=\"/two\" target=_blank>2</a>");
    EXPECT_EQ(page.imageTags, (std::vector<std::string>{"img src=\"p.jpg\""}));
    // The case of attribute names is kept, and only link tags appear in LinkText while every tag
    // appears in TagText.
    EXPECT_EQ(page.LinkText(), "a href=\"/one\"\r\na Href=\"/two\" target=_blank");
    EXPECT_EQ(page.TagText(), "a href=\"/one\"\r\n/a\r\nimg src=\"p.jpg\"\r\na Href=\"/two\" target=_blank\r\n/a");
}

// A no-break space in a Windows-1252 page is the byte 160; after decoding it reads exactly as the
// same character in a UTF-8 page.
TEST(ReviewPageScannerTest, PagesInEitherEncodingReadAsUtf8) {
    EXPECT_EQ(ReviewPageScanner::DecodePage("Sound:\xA0<b>Caf\xE9"), "Sound:\u00A0<b>Caf\u00E9");
    EXPECT_EQ(ReviewPageScanner::DecodePage("Sound:\u00A0<b>Caf\u00E9"), "Sound:\u00A0<b>Caf\u00E9");

    for (const char* name : {"review", "techinfo"}) {
        const ScannedPage utf8 =
            ReviewPageScanner::ScanPage(test::ReadTestData("research/" + std::string(name) + "-utf8.html"));
        const ScannedPage windows =
            ReviewPageScanner::ScanPage(test::ReadTestData("research/" + std::string(name) + "-1252.html"));
        EXPECT_EQ(utf8.text, windows.text) << name;
        EXPECT_EQ(utf8.tags, windows.tags) << name;
    }
    // A decoded no-break character is kept inside the text; only the &nbsp; entity and plain
    // blanks are dropped.
    const ScannedPage tech = ReviewPageScanner::ScanPage(test::ReadTestData("research/techinfo-1252.html"));
    EXPECT_NE(tech.text.find("Sound:\u00A0 Dolby Digital Offline\u00A0Modes:\u00A0 Campaign"), std::string::npos)
        << tech.text;
}

} // namespace
} // namespace vantrel
