/*
 * Orders the texts of a list section by kind: dates and numbers by their parsed value, origins not
 * at all, and everything else as case-insensitive text.
 */
#include "core/lists/GameOrdering.h"

#include "core/support/TextRules.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace vantrel {
namespace {

int CompareText(std::string_view left, std::string_view right) {
    // Two one-way tests give -1 or 1, and 0 when neither is less, so "abc" and "ABC" tie.
    if (LessIgnoreCase(left, right))
        return -1;
    return LessIgnoreCase(right, left) ? 1 : 0;
}

bool ReadNumberPart(std::string_view& text, int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    // Reading stops at maxDigits, so "123" read with at most 2 digits gives 12 and leaves "3".
    while (!text.empty() && text.front() >= '0' && text.front() <= '9' && digits < maxDigits) {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

// Values first, in their order; then the texts without a value, as text.
template <typename Value, typename Parse>
int CompareParsed(std::string_view left, std::string_view right, Parse parse) {
    Value a{}, b{};
    const bool hasA = parse(left, a);
    const bool hasB = parse(right, b);
    if (hasA && hasB)
        return a < b ? -1 : (b < a ? 1 : 0);
    // A text that parses compares as less than one that does not, whatever their text.
    if (hasA != hasB)
        return hasA ? -1 : 1;
    return CompareText(left, right);
}

} // namespace

GameOrdering::Kind GameOrdering::KindOfSection(int section) {
    switch (section) {
    case 1:
        return Kind::Unordered;
    case 2:
        return Kind::Date;
    case 6:
        return Kind::Number;
    default:
        return Kind::Text;
    }
}

bool GameOrdering::ParseDate(std::string_view text, long& key) {
    text = Trim(text);
    int month = 0, day = 0, year = 0;
    if (!ReadNumberPart(text, 1, 2, month) || text.empty() || text.front() != '/')
        return false;
    text.remove_prefix(1);
    if (!ReadNumberPart(text, 1, 2, day) || text.empty() || text.front() != '/')
        return false;
    text.remove_prefix(1);
    if (!ReadNumberPart(text, 4, 4, year) || !text.empty())
        return false;
    // Only the ranges are checked, so 2/31/2000 is accepted.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    // 3/7/1999 gives 19990307, so keys order by year, then month, then day.
    key = (static_cast<long>(year) * 100 + month) * 100 + day;
    return true;
}

bool GameOrdering::ParseNumber(std::string_view text, double& value) {
    text = Trim(text);
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed: "12abc" fails, as does a value out of double's
    // range.
    return error == std::errc() && end == text.data() + text.size();
}

int GameOrdering::Compare(Kind kind, std::string_view left, std::string_view right) {
    switch (kind) {
    case Kind::Unordered:
        // Every pair ties, leaving the order to whatever breaks ties.
        return 0;
    case Kind::Date:
        return CompareParsed<long>(left, right, &ParseDate);
    case Kind::Number:
        return CompareParsed<double>(left, right, &ParseNumber);
    case Kind::Text:
        break;
    }
    return CompareText(left, right);
}

} // namespace vantrel
