/*
 * Works out the details panel's section widths, picks a game's text from the game list, and splits
 * a list row key into its game id and its flag array.
 */
#include "core/lists/DetailsSections.h"

namespace vantrel {

std::array<int, DetailsSections::kCount> DetailsSections::Widths(int headerWidth) {
    // The middle section takes the remainder: W = 100 gives 33, 34 and 33, and W = 101 gives 33,
    // 35 and 33.
    const int third = headerWidth / 3;
    const int middle = headerWidth - 2 * third;
    return {third, middle, headerWidth - third - middle};
}

std::string DetailsSections::FieldText(const TGameList& games, std::string_view id, std::string TGame::*field) {
    const auto first = games.FindById(id);
    if (!first)
        return std::string(kNotAvailable);
    // Games sharing an id are rare; only then does the scan go on past the first of them.
    for (std::size_t i = *first; i < games.Size(); ++i) {
        const TGame& game = games[i];
        // Only games whose l equals the id count, and a match with an empty field is passed over.
        if (game.l == id && !(game.*field).empty())
            return game.*field;
    }
    return std::string(kNotAvailable);
}

std::string_view DetailsSections::GameId(std::string_view rowKey) {
    return rowKey.substr(0, kIdLength);
}

std::optional<std::array<bool, kFlagFieldCount>> DetailsSections::Flags(std::string_view rowKey) {
    // Any other length, such as a bare 32-character id, gives nothing, which also keeps the
    // indexing below inside the key.
    if (rowKey.size() != kIdLength + 1 + kFlagStringLength)
        return std::nullopt;
    const std::string_view flagString = rowKey.substr(kIdLength + 1);
    std::array<bool, kFlagFieldCount> flags{};
    std::size_t position = 0;
    const auto fields = FlagFieldsInWritingOrder();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A "|" stands between two groups.
        if (i > 0 && fields[i]->group != fields[i - 1]->group)
            ++position;
        // Each group boundary moves position one further ahead of i, so with four boundaries the
        // last of 22 flags reads character 25.
        flags[i] = flagString[position++] == '1';
    }
    return flags;
}

} // namespace vantrel
