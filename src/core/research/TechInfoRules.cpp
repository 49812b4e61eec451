/*
 * Reads the visible text of a technical-information page to complete the research result lines.
 * CompleteFromTechInfo sets the players and appends the descriptors to the ESRB line. It then cuts
 * the game information block, splits it into sections and turns them, with the "Other: "
 * requirement entries, into 22 flag lines. The labels searched for are the site's words joined by
 * U+00A0, ending in a colon, U+00A0 and an ordinary space, so a value starts right after its
 * marker.
 */
#include "core/research/TechInfoRules.h"

#include "core/research/ResearchText.h"
#include "core/support/TextRules.h"

#include <array>

namespace vantrel::research {
namespace {

constexpr std::string_view kPlayersMarker = "Number\u00A0of\u00A0Players:\u00A0 ";
constexpr std::string_view kDescriptorsMarker = "Descriptors:\u00A0 ";
constexpr std::string_view kLearningCurveMarker = "Learning\u00A0Curve:\u00A0 ";
constexpr std::string_view kDifficultyMarker = "Difficulty:\u00A0 ";
constexpr std::string_view kConnectivityMarker = "Connectivity:\u00A0 ";
constexpr std::string_view kResolutionMarker = "Resolution:\u00A0 ";
constexpr std::string_view kSoundMarker = "Sound:\u00A0 ";
constexpr std::string_view kControllersMarker = "Controllers:\u00A0 ";
constexpr std::string_view kCustomizationMarker = "Customization:\u00A0 ";
// These end labels have no trailing spaces, so a section is cut right before the next label's
// first word.
constexpr std::string_view kOfflineEnd = "Offline\u00A0Modes:";
constexpr std::string_view kOnlineEnd = "Online\u00A0Modes:";
constexpr std::string_view kPlayersEnd = "Number\u00A0of\u00A0Players:";

// Unlike the markers above, the headings use ordinary spaces.
constexpr std::string_view kGameInformation = "Game Information ";
constexpr std::string_view kMinimumRequirements = "Minimum System Requirements";
constexpr std::string_view kRecommendedRequirements = "Recommended System Requirements";
constexpr std::string_view kMultiplayerSupport = "Multiplayer Support";
constexpr std::string_view kTechnicalSupport = "Technical Support";

// The block up to the end of the learning-curve entry's time word, the word included.
std::string_view ThroughTimeWord(std::string_view block) {
    // Plural words come before singular ones because "Hour" would also match inside "2 Hours" and
    // cut off the "s". The first word in the list found anywhere in the block wins, even if
    // another word occurs earlier in the text.
    for (const std::string_view word : {"Minutes", "Hours", "Hour", "minutes", "hours", "hour"}) {
        const std::size_t found = block.find(word);
        if (found != std::string_view::npos)
            return block.substr(0, found + word.size());
    }
    return {};
}

// The block up to the end of the word after the difficulty label and the one character after it.
std::string_view ThroughDifficulty(std::string_view block) {
    const std::size_t value = block.find(kDifficultyMarker) + kDifficultyMarker.size();
    const std::size_t wordEnd = std::min(block.find(' ', value), block.size());
    const std::size_t end = wordEnd + (TakeCharacters(block.substr(wordEnd), 1)).size();
    return block.substr(0, end);
}

// The cut is chosen by precedence. A following system-requirements, multiplayer or
// technical-support heading wins, and the leading space in each end drops the space before that
// heading. Without one, the block ends at the learning-curve time word, and failing that at the
// difficulty word. Otherwise the block is empty, and every section of GameInformationSections
// comes out empty.
std::string_view CutGameInformation(std::string_view block) {
    if (auto before = TextBeforeFirstOf(block, {" Minimum System Requirements", " Recommended System Requirements",
                                                " Multiplayer Support", " Technical Support"}))
        return *before;
    if (Contains(block, kLearningCurveMarker))
        return ThroughTimeWord(block);
    if (Contains(block, kDifficultyMarker))
        return ThroughDifficulty(block);
    return {};
}

// A missing marker gives an empty section. When none of the ends follows the marker, the section
// runs to the end of the block.
std::string Section(std::string_view block, std::string_view marker, std::initializer_list<std::string_view> ends) {
    const auto text = TextAfter(block, marker);
    if (!text)
        return {};
    return std::string(TextBeforeFirstOf(*text, ends).value_or(*text));
}

// The "Other: " entry after the heading, cut before the first of the ends that occurs.
std::string OtherEntry(std::string_view pageText, std::string_view heading,
                       std::initializer_list<std::string_view> ends) {
    // The "Other: " taken is the first one anywhere after the heading, even one that lies past the
    // heading's own part of the page.
    const auto requirements = TextAfter(pageText, heading);
    if (!requirements)
        return {};
    const auto other = TextAfter(*requirements, "Other: ");
    if (!other)
        return {};
    return std::string(TextBeforeFirstOf(*other, ends).value_or(*other));
}

std::string FlagLine(std::string_view code, bool set) {
    return std::string(code) + "=" + FlagText(set);
}

} // namespace

// The end words carry a leading space so the cut also drops the space before them. When none of
// them follows the descriptors, the result is empty, not the rest of the page.
std::string Descriptors(std::string_view pageText) {
    const auto text = TextAfter(pageText, kDescriptorsMarker);
    if (!text)
        return {};
    const auto descriptors = TextBeforeFirstOf(*text, {" Difficulty", " Learning", " Minimum", " Recommended",
                                                       " Multiplayer", " Game Information", " Technical"});
    return std::string(Trim(descriptors.value_or("")));
}

std::string GameInformationBlock(std::string_view pageText) {
    // Without the heading, the page minus its first 16 characters is used: the heading's length
    // without its trailing space.
    const std::string_view block =
        TextAfter(pageText, kGameInformation).value_or(DropCharacters(pageText, kGameInformation.size() - 1));
    return std::string(CutGameInformation(block));
}

// Each section's ends list only the labels that can come after it, so a section stops at whichever
// later label appears first. Fields are filled in the struct's order.
GameInformation GameInformationSections(std::string_view block) {
    return GameInformation{
        Section(
            block, kConnectivityMarker,
            {"Resolution:", "Sound:", kOfflineEnd, kOnlineEnd, "Special Controllers:", "Customization:", kPlayersEnd}),
        Section(block, kResolutionMarker,
                {"Sound:", kOfflineEnd, kOnlineEnd, "Special Controllers:", "Customization:", kPlayersEnd}),
        Section(block, kSoundMarker, {kOfflineEnd, kOnlineEnd, "Special Controllers:", "Customization:", kPlayersEnd}),
        Section(block, kControllersMarker, {"Customization:", kPlayersEnd}),
        Section(block, kCustomizationMarker, {kPlayersEnd}),
    };
}

std::string OtherRequirements(std::string_view pageText) {
    const std::string heading = std::string(kMinimumRequirements) + " ";
    const std::string recommendedHeading = std::string(kRecommendedRequirements) + " ";
    // The minimum entry also stops at the recommended heading, so the two entries do not overlap.
    // They are joined with no separator between them.
    return OtherEntry(pageText, heading, {kRecommendedRequirements, kMultiplayerSupport, kTechnicalSupport}) +
           OtherEntry(pageText, recommendedHeading, {kMultiplayerSupport, kTechnicalSupport});
}

// Flags come in a fixed order: a01 to a07, b01 to b06, c01 to c04, d01 to d03, e01 and e02. Five
// of them (a02, a05, a06, d03 and e02) are always false. Some flags also look in the other
// requirements, while a07 reads the controllers section alone, unlike b02, which checks the same
// word.
std::vector<std::string> FlagLines(const GameInformation& s, std::string_view other) {
    const auto controllersOrOther = [&](std::string_view word) {
        return Contains(s.controllers, word) || Contains(other, word);
    };
    const bool downloadableContent = Contains(s.customization, "Downloadable Content");
    return {
        FlagLine("a01", Contains(s.connectivity, "Online")),
        FlagLine("a02", false),
        FlagLine("a03", downloadableContent),
        FlagLine("a04", downloadableContent || Contains(other, "Xbox Live")),
        FlagLine("a05", false),
        FlagLine("a06", false),
        FlagLine("a07", Contains(s.controllers, "Headset")),
        FlagLine("b01", controllersOrOther("Arcade Stick")),
        FlagLine("b02", controllersOrOther("Headset")),
        FlagLine("b03", controllersOrOther("Flight Stick")),
        FlagLine("b04", controllersOrOther("Light Gun")),
        FlagLine("b05", controllersOrOther("Memory")),
        FlagLine("b06", controllersOrOther("Steering")),
        FlagLine("c01", Contains(s.resolution, "Widescreen") || Contains(other, "Widescreen")),
        FlagLine("c02", Contains(s.resolution, "480p")),
        FlagLine("c03", Contains(s.resolution, "720p")),
        FlagLine("c04", Contains(s.resolution, "1080i")),
        FlagLine("d01", Contains(s.customization, "Soundtrack")),
        FlagLine("d02", Contains(s.sound, "Dolby")),
        FlagLine("d03", false),
        FlagLine("e01", Contains(s.connectivity, "System Link") || Contains(other, "System Link")),
        FlagLine("e02", false),
    };
}

// Requires lines to hold at least eight entries, since indexes 6 and 7 are used without a check. A
// vector of eight lines ends with 30.
void CompleteFromTechInfo(std::vector<std::string>& lines, std::string_view pageText) {
    constexpr std::size_t kPlayers = 6, kEsrb = 7;
    if (const auto players = TextAfter(pageText, kPlayersMarker); players && lines[kPlayers].empty())
        lines[kPlayers] = std::string(TextBefore(*players, " ").value_or(""));
    if (const std::string descriptors = Descriptors(pageText); !descriptors.empty())
        lines[kEsrb] += " - " + descriptors;
    const GameInformation sections = GameInformationSections(GameInformationBlock(pageText));
    const std::vector<std::string> flags = FlagLines(sections, OtherRequirements(pageText));
    lines.insert(lines.end(), flags.begin(), flags.end());
}

} // namespace vantrel::research
