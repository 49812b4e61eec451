/*
 * Tests TKeelWebParser, which fetches a page through a transport and joins the body's pieces with
 * a space after each. It reports every tag, every tag naming src or href, and each text run
 * through optional callbacks. It then hands over the text left after the last tag, with CR LF line
 * breaks. The fixture records each callback as kind, running index and bracketed text, so whole
 * event sequences compare at once. ReferenceScan restates the scan as a slow round-by-round loop,
 * and the last test holds the parser to it on fixed and random bodies.
 */
#include "core/net/TKeelWebParser.h"

#include "support/FakeTransport.h"

#include <gtest/gtest.h>
#include <random>

namespace vantrel {
namespace {

using namespace std::string_literals;

// The scan exactly as the page fetcher is meant to behave, cutting the text round after round
// (quadratic, for short inputs only). Positions count from 1.
std::vector<std::string> ReferenceScan(const std::string& body, std::string& fullText) {
    std::vector<std::string> events;
    std::string text = TKeelWebParser::PiecesWithSpaces(body);
    int tags = 0, images = 0, links = 0, texts = 0;
    std::size_t start = 0;
    // One round per character is enough, since each round that finds a tag removes one '>' from
    // the text.
    const std::size_t rounds = text.size();
    for (std::size_t round = 0; round < rounds; ++round) {
        // start is the one-based position just after the first '<', so for "<a>" it is 2. It keeps
        // its last value when no '<' remains.
        if (text.find('<') != std::string::npos)
            start = text.find('<') + 1 + 1;
        if (text.find('>') == std::string::npos)
            continue;
        const std::size_t close = text.find('>') + 1;
        // first is at least 1, so first - 1 cannot wrap when no '<' was ever seen. For "<a>",
        // close is 3 and the tag is "a". In "a>b<", start is 5 and close is 2, so the tag is
        // empty.
        const std::size_t first = std::max<std::size_t>(start, 1);
        const std::string tag = close > first ? text.substr(first - 1, close - first) : "";
        std::string lower = tag;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        events.push_back("tag " + std::to_string(tags++) + " [" + tag + "]");
        // src and href are matched on a lower-case copy but reported as written, and one tag can
        // raise both events.
        if (lower.find("src") != std::string::npos)
            events.push_back("image " + std::to_string(images++) + " [" + tag + "]");
        if (lower.find("href") != std::string::npos)
            events.push_back("link " + std::to_string(links++) + " [" + tag + "]");
        text = text.substr(text.find('>') + 1);
        // A text event needs something after the '>' that is not another tag. With no later '<' it
        // reports an empty text, as happens after the trailing space of the last piece.
        if (!text.empty() && text[0] != '<') {
            const std::size_t next = text.find('<');
            events.push_back("text " + std::to_string(texts++) + " [" +
                             (next == std::string::npos ? "" : text.substr(0, next)) + "]");
        }
    }
    // Whatever follows the last '>' becomes the full text.
    fullText = TKeelWebParser::AdjustLineBreaks(text);
    return events;
}

class TKeelWebParserTest : public ::testing::Test {
protected:
    TKeelWebParserTest() {
        parser.OnTag = [this](std::string_view tag, int index) { Record("tag", tag, index); };
        parser.OnImageTag = [this](std::string_view tag, int index) { Record("image", tag, index); };
        parser.OnLinkTag = [this](std::string_view tag, int index) { Record("link", tag, index); };
        parser.OnText = [this](std::string_view text, int index) { Record("text", text, index); };
        parser.OnFull = [this](std::string_view text) { full.emplace_back(text); };
    }

    void Record(const char* kind, std::string_view text, int index) {
        events.push_back(std::string(kind) + " " + std::to_string(index) + " [" + std::string(text) + "]");
    }

    // Serves the body at a fixed address on the fake transport, expects Fetch to succeed and
    // returns the full text.
    std::string FetchBody(const std::string& body) {
        transport.bodies["http://svc/page"] = body;
        parser._URL = "http://svc/page";
        EXPECT_TRUE(parser.Fetch());
        return parser.FullText();
    }

    test::FakeTransport transport;
    TKeelWebParser parser{transport};
    std::vector<std::string> events;
    std::vector<std::string> full;
};

TEST_F(TKeelWebParserTest, PlainAnswersGainASpaceForEachPiece) {
    EXPECT_EQ(FetchBody("1\r\n"), "1\r\n ");
    EXPECT_EQ(FetchBody("eleven char"), "eleven char ");
    EXPECT_EQ(FetchBody(""), "");
    const std::string twoThousand(2000, 'x');
    // 2000 bytes split into a 1024-byte piece and a 976-byte piece, each followed by a space;
    // exactly 1024 bytes make one piece.
    EXPECT_EQ(FetchBody(twoThousand), std::string(1024, 'x') + " " + std::string(976, 'x') + " ");
    const std::string exact(1024, 'y');
    EXPECT_EQ(FetchBody(exact), exact + " ");
    EXPECT_EQ(full.back(), exact + " ");
}

TEST_F(TKeelWebParserTest, AZeroByteEndsItsPiece) {
    // The first 1024 bytes are ab, the zero byte, cd and 1019 e's. The zero cuts that piece to ab,
    // and fg forms the second piece.
    std::string body = "ab\0cd"s + std::string(1019, 'e') + "fg";
    EXPECT_EQ(FetchBody(body), "ab fg ");
}

TEST_F(TKeelWebParserTest, LineBreaksBecomeCrLf) {
    // A lone LF, a lone CR, CR LF and LF CR each become one CR LF, so CR, CR LF, LF gives three.
    EXPECT_EQ(FetchBody("a\nb\rc\r\nd\n\re"), "a\r\nb\r\nc\r\nd\r\ne ");
    EXPECT_EQ(TKeelWebParser::AdjustLineBreaks("\r\r\n\n"), "\r\n\r\n\r\n");
}

TEST_F(TKeelWebParserTest, TagsLinksImagesAndTextsAreReportedInOrder) {
    EXPECT_EQ(FetchBody("<html><a HREF=\"/x\">Go</a><img SRC='p.jpg'>tail"), "tail ");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "tag 0 [html]",
                          "tag 1 [a HREF=\"/x\"]",
                          "link 0 [a HREF=\"/x\"]",
                          "text 0 [Go]",
                          "tag 2 [/a]",
                          "tag 3 [img SRC='p.jpg']",
                          "image 0 [img SRC='p.jpg']",
                          "text 1 []",
                      }));
    events.clear();
    EXPECT_EQ(FetchBody("<p>Page not found</p>"), " ");
    EXPECT_EQ(events, (std::vector<std::string>{"tag 0 [p]", "text 0 [Page not found]", "tag 1 [/p]", "text 1 []"}))
        << "the space after the last piece is a text without a following tag";
}

TEST_F(TKeelWebParserTest, EventsWithoutHandlersAreNotCounted) {
    // With no tag handler the tag count never advances and <b> leaves no trace, while the links
    // still count 0 and 1.
    parser.OnTag = nullptr;
    FetchBody("<a href=1><b><a href=2>");
    EXPECT_EQ(events, (std::vector<std::string>{"link 0 [a href=1]", "link 1 [a href=2]", "text 0 []"}));
}

TEST_F(TKeelWebParserTest, AnAddressThatCannotBeOpenedFailsWithoutEvents) {
    FetchBody("<p>earlier</p>");
    events.clear();
    // A failed fetch also clears the full text left from the earlier page.
    parser._URL = "http://unreachable/";
    EXPECT_FALSE(parser.Fetch());
    EXPECT_EQ(parser.FullText(), "");
    EXPECT_TRUE(events.empty());
}

TEST_F(TKeelWebParserTest, TheScanMatchesTheRoundByRoundDefinition) {
    std::vector<std::string> bodies = {
        "a>b>c<d",
        ">>><",
        "x<y<z>w>v",
        "<a><<b>>c",
        "no tags",
        ">only closers>",
        "<<<",
        "<a>text<b src>",
        "abc>def>ghi",
        "<x>" + std::string(1030, 'k') + "<y href>",
        "<1>\r\n<2>\n\rrest\r",
        "lead<A HrEf=x>mid</a>>>trail<",
        std::string(1023, 'q') + "<tag across the piece boundary>end",
    };
    std::mt19937 random(1234);
    // The s suffix keeps the trailing zero byte in the alphabet, and its letters can spell src and
    // href.
    const std::string alphabet = "<>ab \r\nsrchref\0"s;
    // The 300 seeded bodies run up to 59 characters, short enough for the quadratic reference.
    for (int i = 0; i < 300; ++i) {
        std::string body;
        const int length = static_cast<int>(random() % 60);
        for (int j = 0; j < length; ++j)
            body += alphabet[random() % alphabet.size()];
        bodies.push_back(body);
    }
    for (const std::string& body : bodies) {
        events.clear();
        std::string expectedFull;
        const std::vector<std::string> expected = ReferenceScan(body, expectedFull);
        EXPECT_EQ(FetchBody(body), expectedFull) << ::testing::PrintToString(body);
        EXPECT_EQ(events, expected) << ::testing::PrintToString(body);
    }
}

} // namespace
} // namespace vantrel
