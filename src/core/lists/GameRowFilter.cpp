#include "core/lists/GameRowFilter.h"

#include "core/support/TextRules.h"

#include <algorithm>

namespace vantrel {

GameRowFilter::GameRowFilter(std::string_view word)
    : word_(ToLowerAscii(Trim(word))) {}

bool GameRowFilter::Contains(std::string_view text) const {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), word_.begin(), word_.end(),
                       [&](char a, char b) { return lower(a) == b; }) != text.end();
}

bool GameRowFilter::Matches(const GameRow& row) const {
    if (word_.empty() || Contains(row.title))
        return true;
    return std::any_of(row.columns.begin(), row.columns.end(),
                       [this](const std::string& text) { return Contains(text); });
}

} // namespace vantrel
