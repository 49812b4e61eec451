#pragma once

#include "core/database/TGameList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// The first game holding each update number, for matching an update index against the local
// games. An index names update numbers of 16 bits, so the table has a place for every number,
// filled in one pass over the games in order: a game whose update number is not written the way
// the number prints (digits only, no leading zero, at most 65535) can match no index entry.
class UpdateNumberTable {
public:
    explicit UpdateNumberTable(const TGameList& games);

    // The position of the first game whose update number prints as number.
    std::optional<std::size_t> FirstGame(std::uint16_t number) const;

    // The number that text prints, when it is one an index can name.
    static std::optional<std::uint16_t> Parse(std::string_view text);

private:
    static constexpr std::uint32_t kNoGame = UINT32_MAX;
    std::vector<std::uint32_t> first_;
};

} // namespace vantrel
