#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The nine columns of the game lists, known by their list section: 0 the title, 1 the origin,
// 2 the release, then genre, publisher, developer, rating, players and ESRB rating. The lists show
// the release left of the origin.
class GameListColumns {
public:
    static constexpr std::size_t kCount = 9;
    // A text per section, such as the header captions.
    using Captions = std::array<std::string, kCount>;

    // The captions the lists' headers have before a language file renames them.
    static const Captions& EnglishCaptions();
    // The sections from left to right as the lists show them.
    static const std::array<std::size_t, kCount>& ShownOrder();
    // The section whose English caption this is, ignoring letter case.
    static std::optional<std::size_t> SectionNamed(std::string_view caption);
};

} // namespace vantrel
