#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::research {

// What a game's technical-information page gives: the players and content descriptors that
// complete result lines 6 and 7, and the 22 feature flags. The site's labels on this page end in
// a no-break space (U+00A0) and an ordinary space.

// The content descriptors, trimmed; empty when the page gives none.
std::string Descriptors(std::string_view pageText);

// The text of the "Game Information" block, which holds the sections below.
std::string GameInformationBlock(std::string_view pageText);

// The sections of the game information block; a section the block does not have is empty.
// Sections are not trimmed.
struct GameInformation {
    std::string connectivity;
    std::string resolution;
    std::string sound;
    std::string controllers;
    std::string customization;
};
GameInformation GameInformationSections(std::string_view block);

// The "Other: " entries of the minimum and the recommended system requirements, one after the
// other; an entry with none of its end labels runs to the end of the page.
std::string OtherRequirements(std::string_view pageText);

// "a01=1" to "e02=0": the 22 flags in field order.
std::vector<std::string> FlagLines(const GameInformation& sections, std::string_view otherRequirements);

// Completes result lines 0 to 7 of the review page: the players when line 6 is still empty, the
// descriptors after the ESRB rating of line 7, then the 22 flag lines.
void CompleteFromTechInfo(std::vector<std::string>& lines, std::string_view pageText);

} // namespace vantrel::research
