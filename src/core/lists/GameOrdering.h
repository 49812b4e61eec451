#pragma once

#include <string_view>

namespace vantrel {

// How the lists order rows by a column: titles and other texts ignoring letter case, release dates
// as dates, ratings as numbers; the origin column does not order rows. Texts that are not dates
// or numbers sort after those that are, among themselves as text.
class GameOrdering {
public:
    enum class Kind { Text, Date, Number, Unordered };

    // The kind of a list section (0 the title, 1 the origin, 2 the release, 6 the rating).
    static Kind KindOfSection(int section);
    // Negative, zero or positive as left sorts before, with or after right.
    static int Compare(Kind kind, std::string_view left, std::string_view right);

    // "MM/DD/YYYY" (one or two digits for month and day) as a number that orders by date.
    static bool ParseDate(std::string_view text, long& key);
    static bool ParseNumber(std::string_view text, double& value);
};

} // namespace vantrel
