#pragma once

#include "core/lists/GameRow.h"

#include <string>
#include <string_view>

namespace vantrel {

// Narrows a list to the rows whose title or column texts contain a typed word, ignoring the letter
// case of A to Z (other letters match only as they are). An empty word keeps every row.
class GameRowFilter {
public:
    explicit GameRowFilter(std::string_view word = {});

    bool Empty() const { return word_.empty(); }
    bool Matches(const GameRow& row) const;

    // The row's title and column texts in lower case, each after a zero byte, so that a list can
    // search one text per row. A word without a zero byte can only match inside one of the texts,
    // so it finds what it finds in them one by one; a word with one is looked for text by text.
    static std::string SearchText(const GameRow& row);
    static void AppendSearchText(const GameRow& row, std::string& text);
    // The same as Matches(row); searchText is the row's SearchText.
    bool Matches(const GameRow& row, std::string_view searchText) const;
    // True when every row this filter keeps, the previous one keeps too: the word contains the
    // previous word, and a text that contains this word contains that one.
    bool Narrows(const GameRowFilter& previous) const;

private:
    static constexpr char kSeparator = '\0';

    bool Contains(std::string_view text) const;

    std::string word_;
};

} // namespace vantrel
