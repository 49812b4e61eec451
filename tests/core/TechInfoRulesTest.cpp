/*
 * Tests the rules that read technical details from a review page's text. They cover the
 * descriptors, the Game Information block and its five sections, the Other entries of the system
 * requirements, and the 22 flag lines derived from sections and entries. They also cover
 * CompleteFromTechInfo, which fills a game's lines from a page. Several labels count only when
 * they carry the site's no-break space, so Nbsp lets page texts write it as "~". The final test
 * runs raw fixture pages, one UTF-8 and one Windows-1252, through ReviewPageScanner and expects
 * identical lines from both.
 */
#include "core/research/TechInfoRules.h"

#include "core/research/ResearchText.h"
#include "core/research/ReviewPageScanner.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel::research {
namespace {

// Page texts below write the site's no-break spaces as "~".
std::string Nbsp(std::string_view text) {
    return ReplaceAll(text, "~", "\u00A0");
}

TEST(TechInfoRulesTest, DescriptorsEndAtTheFirstListedLabelThatOccurs) {
    const struct {
        const char* pageText;
        const char* descriptors;
    } cases[] = {
        {"Descriptors:~ Blood, Violence Difficulty:~ Hard ", "Blood, Violence"},
        {"Descriptors:~  Mild Lyrics  Learning~Curve:~ ", "Mild Lyrics"},
        // " Difficulty" is tried before " Game Information", wherever each stands.
        {"Descriptors:~ Blood Game Information Difficulty:~ Hard ", "Blood Game Information"},
        {"Descriptors:~ Blood Technical Support ", "Blood"},
        {"Descriptors:~ Blood and nothing after ", ""},
        {"Descriptors:~  Difficulty ", ""},
        {"Descriptors: Blood Difficulty ", ""},
    };
    // The descriptors end before the first end label that occurs. Without one, or without the
    // no-break space in the heading, the answer is empty.
    for (const auto& c : cases)
        EXPECT_EQ(Descriptors(Nbsp(c.pageText)), c.descriptors) << c.pageText;
}

TEST(TechInfoRulesTest, TheGameInformationBlockIsCutByTheFirstRuleThatApplies) {
    const struct {
        const char* pageText;
        const char* block;
    } cases[] = {
        {"Game Information Sound:~ Dolby Minimum System Requirements Other: x", "Sound:~ Dolby"},
        {"Game Information A Recommended System Requirements B Minimum System Requirements",
         "A Recommended System Requirements B"},
        {"Game Information A Multiplayer Support B", "A"},
        {"Game Information A Technical Support B", "A"},
        {"Game Information Learning~Curve:~ About 2 hours, then Minutes Sound:~ x",
         "Learning~Curve:~ About 2 hours, then Minutes"},
        {"Game Information Learning~Curve:~ About 1 Hour Sound:~ x", "Learning~Curve:~ About 1 Hour"},
        {"Game Information Learning~Curve:~ Short Sound:~ x", ""},
        {"Game Information Difficulty:~ Medium Sound:~ x", "Difficulty:~ Medium "},
        {"Game Information Difficulty:~ Medium", "Difficulty:~ Medium"},
        {"Game Information Sound:~ Dolby", ""},
        // Without its heading the block starts at the page text's 17th character.
        {"0123456789abcdefSound:~ x Technical Support", "Sound:~ x"},
    };
    // Minimum System Requirements, Multiplayer Support and Technical Support end the block, while
    // Recommended System Requirements alone does not. A Learning Curve block ends after its
    // Minutes or Hour and is empty without either. A Difficulty block stops before Sound and keeps
    // the space before it. The expected text is passed through Nbsp too, since the block keeps its
    // no-break spaces.
    for (const auto& c : cases)
        EXPECT_EQ(GameInformationBlock(Nbsp(c.pageText)), Nbsp(c.block)) << c.pageText;
}

TEST(TechInfoRulesTest, SectionsRunToTheirFirstEndLabelThatOccurs) {
    const GameInformation all = GameInformationSections(
        Nbsp("Connectivity:~ Online Resolution:~ 720p Sound:~ Dolby Offline~Modes:~ Solo Special Controllers:~ "
             "Headset Customization:~ Soundtrack Number~of~Players:~ 1-4"));
    // Each section ends before its end label and keeps the space in front of it. Here sound stops
    // at Offline~Modes and customization at Number~of~Players.
    EXPECT_EQ(all.connectivity, "Online ");
    EXPECT_EQ(all.resolution, "720p ");
    EXPECT_EQ(all.sound, "Dolby ");
    EXPECT_EQ(all.controllers, "Headset ");
    EXPECT_EQ(all.customization, "Soundtrack ");

    // The end labels are tried in their order, not by where they stand.
    const GameInformation tried = GameInformationSections(
        Nbsp("Connectivity:~ Link Customization:~ Content Resolution: x Number~of~Players:~ 2"));
    // Resolution is tried before Customization for connectivity, so "Link Customization:~ Content"
    // stays in it. "Resolution:" without the no-break space is no label, so customization runs on
    // to Number~of~Players.
    EXPECT_EQ(tried.connectivity, Nbsp("Link Customization:~ Content "));
    EXPECT_EQ(tried.customization, "Content Resolution: x ");

    const GameInformation open =
        GameInformationSections(Nbsp("Sound:~ Stereo Online~Modes:~ Co-op Controllers:~ Wheel"));
    EXPECT_EQ(open.sound, "Stereo ");
    // With no end label after it, a section runs to the end of the text, and a missing heading
    // leaves its section empty.
    EXPECT_EQ(open.controllers, "Wheel");
    EXPECT_EQ(open.connectivity, "");
    EXPECT_EQ(open.resolution, "");
    EXPECT_EQ(open.customization, "");
}

TEST(TechInfoRulesTest, OtherRequirementsJoinTheMinimumAndRecommendedEntries) {
    const struct {
        const char* pageText;
        const char* other;
    } cases[] = {
        {"Minimum System Requirements Other: Headset Recommended System Requirements Other: Wheel Multiplayer Support",
         "Headset Wheel "},
        {"Minimum System Requirements Other: Memory Technical Support x", "Memory "},
        {"Recommended System Requirements Other: Light Gun Technical Support", "Light Gun "},
        {"Minimum System Requirements CPU Other: Stick", "Stick"},
        {"Minimum System Requirements nothing else", ""},
        {"Other: Stick Technical Support", ""},
    };
    // Each Other entry ends before the next heading or support label and keeps the space before
    // it, so "Headset " and "Wheel " join as "Headset Wheel ". An entry at the very end keeps no
    // trailing space, and an Other outside the requirement headings is ignored.
    for (const auto& c : cases)
        EXPECT_EQ(OtherRequirements(c.pageText), c.other) << c.pageText;
}

// Each case sets one word in one place and expects exactly the flags named.
TEST(TechInfoRulesTest, EachFlagHasItsOwnCondition) {
    // As the cases bear out, the five section strings go in the order connectivity, resolution,
    // sound, controllers, customization.
    const struct {
        GameInformation sections;
        const char* other;
        std::vector<std::string> set;
    } cases[] = {
        {{"Online", "", "", "", ""}, "", {"a01"}},
        {{"", "", "", "", "Downloadable Content"}, "", {"a03", "a04"}},
        {{}, "Xbox Live", {"a04"}},
        {{"", "", "", "Headset", ""}, "", {"a07", "b02"}},
        {{}, "Headset", {"b02"}},
        {{"", "", "", "Arcade Stick", ""}, "", {"b01"}},
        {{}, "Arcade Stick", {"b01"}},
        {{}, "Flight Stick", {"b03"}},
        {{"", "", "", "Light Gun", ""}, "", {"b04"}},
        {{}, "Memory Unit", {"b05"}},
        {{"", "", "", "Steering Wheel", ""}, "", {"b06"}},
        {{"", "Widescreen", "", "", ""}, "", {"c01"}},
        {{}, "Widescreen", {"c01"}},
        {{"", "480p", "", "", ""}, "", {"c02"}},
        {{"", "720p", "", "", ""}, "", {"c03"}},
        {{"", "1080i", "", "", ""}, "", {"c04"}},
        {{"", "", "", "", "Custom Soundtrack"}, "", {"d01"}},
        {{"", "", "Dolby Digital", "", ""}, "", {"d02"}},
        {{"System Link", "", "", "", ""}, "", {"e01"}},
        {{}, "System Link", {"e01"}},
        {{"", "720p", "Dolby", "", ""}, "Online", {"c03", "d02"}},
        {{"online", "widescreen", "dolby", "headset", "soundtrack"}, "", {}},
        {{}, "", {}},
    };
    // FlagLines answers all 22 codes in this fixed order, each as code=1 or code=0, so the
    // expected list is built from the set each case names.
    const std::vector<std::string> codes = {"a01", "a02", "a03", "a04", "a05", "a06", "a07", "b01",
                                            "b02", "b03", "b04", "b05", "b06", "c01", "c02", "c03",
                                            "c04", "d01", "d02", "d03", "e01", "e02"};
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& code : codes)
            expected.push_back(code + (std::find(c.set.begin(), c.set.end(), code) != c.set.end() ? "=1" : "=0"));
        // Words match with letter case, so the lower-case case sets nothing. Online in the Other
        // entries sets no a01; only the connectivity section does.
        EXPECT_EQ(FlagLines(c.sections, c.other), expected) << c.other;
    }
}

TEST(TechInfoRulesTest, PlayersFillOnlyAnEmptyLine) {
    const std::string page = Nbsp("Number~of~Players:~ 1-16 Descriptors:~ Violence Difficulty:~ Easy ");
    std::vector<std::string> lines = {"", "USA", "", "", "", "", "", "M"};
    CompleteFromTechInfo(lines, page);
    EXPECT_EQ(lines[6], "1-16");
    EXPECT_EQ(lines[7], "M - Violence");
    EXPECT_EQ(lines.size(), 30u);

    // A given player count stays as it is, and an empty rating still gains the separator.
    std::vector<std::string> given = {"", "USA", "", "", "", "", "1-4", ""};
    CompleteFromTechInfo(given, page);
    EXPECT_EQ(given[6], "1-4");
    EXPECT_EQ(given[7], " - Violence") << "descriptors without an ESRB rating";
}

TEST(TechInfoRulesTest, ATechnicalPageCompletesTheLinesInEitherEncoding) {
    const std::vector<std::string> expected = {
        "11/05/2004",
        "USA",
        "Action > First-Person Shooter",
        "P",
        "D",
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
    for (const char* name : {"research/techinfo-utf8.html", "research/techinfo-1252.html"}) {
        std::vector<std::string> lines = {"11/05/2004", "USA", "Action > First-Person Shooter", "P", "D", "8.7",
                                          "",           "M"};
        // ScanPage turns the raw fixture page into text first, and both encodings must give the
        // same 30 lines.
        CompleteFromTechInfo(lines, ReviewPageScanner::ScanPage(test::ReadTestData(name)).text);
        EXPECT_EQ(lines, expected) << name;
    }
}

} // namespace
} // namespace vantrel::research
