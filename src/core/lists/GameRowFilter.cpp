/*
 * Keeps rows whose title or column texts hold the typed word, either by scanning each text or by
 * one search over a row's search text from AppendSearchText. Matches(row, searchText) falls back
 * to the scan when the word itself holds the zero byte, and Narrows lets a caller refilter only
 * rows a previous filter kept.
 */
#include "core/lists/GameRowFilter.h"

#include "core/support/TextRules.h"

#include <algorithm>

namespace vantrel {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

GameRowFilter::GameRowFilter(std::string_view word)
    : word_(ToLowerAscii(Trim(word))) {}

bool GameRowFilter::Contains(std::string_view text) const {
    // Only the text side is lowered, so a match relies on the constructor having lowered the word.
    return std::search(text.begin(), text.end(), word_.begin(), word_.end(),
                       [](char a, char b) { return LowerAscii(a) == b; }) != text.end();
}

bool GameRowFilter::Matches(const GameRow& row) const {
    if (word_.empty() || Contains(row.title))
        return true;
    return std::any_of(row.columns.begin(), row.columns.end(),
                       [this](const std::string& text) { return Contains(text); });
}

std::string GameRowFilter::SearchText(const GameRow& row) {
    std::string text;
    AppendSearchText(row, text);
    return text;
}

void GameRowFilter::AppendSearchText(const GameRow& row, std::string& text) {
    // Only what is appended from start is lowered, so earlier rows' texts in a shared block stay
    // as they are; a title "Doom" appends a zero byte, then "doom".
    const std::size_t start = text.size();
    text += kSeparator;
    text += row.title;
    for (const std::string& column : row.columns) {
        text += kSeparator;
        text += column;
    }
    std::transform(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                   text.begin() + static_cast<std::ptrdiff_t>(start), LowerAscii);
}

bool GameRowFilter::Matches(const GameRow& row, std::string_view searchText) const {
    if (word_.empty())
        return true;
    if (word_.find(kSeparator) != std::string::npos)
        return Matches(row);
    return searchText.find(word_) != std::string_view::npos;
}

bool GameRowFilter::Narrows(const GameRowFilter& previous) const {
    return word_.find(previous.word_) != std::string::npos;
}

} // namespace vantrel
