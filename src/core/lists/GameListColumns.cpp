/*
 * Holds the game lists' English header captions and their left-to-right column order, and maps a
 * caption back to its section.
 */
#include "core/lists/GameListColumns.h"

#include "core/support/TextRules.h"

namespace vantrel {

const GameListColumns::Captions& GameListColumns::EnglishCaptions() {
    static const Captions captions = {"Titles",    "Origins", "Release", "Genre", "Publisher",
                                      "Developer", "Rating",  "Players", "ESRB"};
    return captions;
}

const std::array<std::size_t, GameListColumns::kCount>& GameListColumns::ShownOrder() {
    // Sections 1 and 2 are swapped, so the release shows second and the origin third.
    static constexpr std::array<std::size_t, kCount> order = {0, 2, 1, 3, 4, 5, 6, 7, 8};
    return order;
}

std::optional<std::size_t> GameListColumns::SectionNamed(std::string_view caption) {
    const Captions& captions = EnglishCaptions();
    // The first match wins; only the English captions are searched, so a renamed caption finds
    // nothing.
    for (std::size_t section = 0; section < kCount; ++section)
        if (EqualsIgnoreCase(captions[section], caption))
            return section;
    return std::nullopt;
}

} // namespace vantrel
