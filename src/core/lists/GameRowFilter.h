#pragma once

#include "core/lists/GameRow.h"

#include <string>
#include <string_view>

namespace vantrel {

// Narrows a list to the rows whose title or column texts contain a typed word, ignoring letter
// case. An empty word keeps every row.
class GameRowFilter {
public:
    explicit GameRowFilter(std::string_view word = {});

    bool Empty() const { return word_.empty(); }
    bool Matches(const GameRow& row) const;

private:
    bool Contains(std::string_view text) const;

    std::string word_;
};

} // namespace vantrel
