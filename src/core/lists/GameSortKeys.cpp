#include "core/lists/GameSortKeys.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <numeric>
#include <unordered_map>

namespace vantrel {
namespace {

// An unsigned number that orders as the values do; minus zero equals zero, as it compares.
std::uint64_t OrderedBits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

} // namespace

GameSortKeys::GameSortKeys(std::span<const GameRow> rows, std::optional<std::size_t> section)
    : section_(section) {
    if (!section_)
        return;
    kind_ = GameOrdering::KindOfSection(static_cast<int>(*section_));
    // The distinct values first, then each row's rank among them: texts are compared once per
    // distinct text rather than on every comparison of two rows.
    constexpr std::uint32_t kParsed = UINT32_MAX;
    std::vector<std::uint64_t> rowNumbers(rows.size());
    std::vector<std::uint32_t> rowTexts(rows.size(), kParsed);
    std::deque<std::string> texts;
    std::unordered_map<std::string_view, std::uint32_t> textIds;
    Value value;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        ValueOf(rows[row].SectionText(*section_), value);
        if (value.parsed) {
            rowNumbers[row] = value.number;
            continue;
        }
        const auto known = textIds.find(value.text);
        if (known != textIds.end()) {
            rowTexts[row] = known->second;
            continue;
        }
        rowTexts[row] = static_cast<std::uint32_t>(texts.size());
        texts.push_back(value.text);
        textIds.emplace(texts.back(), rowTexts[row]);
    }
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rowTexts[row] == kParsed)
            numbers_.push_back(rowNumbers[row]);
    std::sort(numbers_.begin(), numbers_.end());
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
    std::vector<std::uint32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::sort(byText.begin(), byText.end(), [&](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
    std::vector<std::uint32_t> textRanks(texts.size());
    texts_.reserve(texts.size());
    for (std::uint32_t place = 0; place < byText.size(); ++place) {
        textRanks[byText[place]] = static_cast<std::uint32_t>(numbers_.size()) + place;
        texts_.push_back(std::move(texts[byText[place]]));
    }
    ranks_.resize(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        ranks_[row] = rowTexts[row] != kParsed
                          ? textRanks[rowTexts[row]]
                          : static_cast<std::uint32_t>(
                                std::lower_bound(numbers_.begin(), numbers_.end(), rowNumbers[row]) - numbers_.begin());
}

// Reuses the value's text, whose room a list's texts soon fit in.
void GameSortKeys::ValueOf(const std::string& text, Value& value) const {
    value.parsed = true;
    value.number = 0;
    long date = 0;
    double number = 0;
    if (kind_ == GameOrdering::Kind::Unordered)
        return;
    if (kind_ == GameOrdering::Kind::Date && GameOrdering::ParseDate(text, date)) {
        value.number = OrderedBits(static_cast<double>(date));
        return;
    }
    if (kind_ == GameOrdering::Kind::Number && GameOrdering::ParseNumber(text, number)) {
        value.number = OrderedBits(number);
        return;
    }
    value.parsed = false;
    value.text.assign(text);
    std::transform(value.text.begin(), value.text.end(), value.text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

std::uint32_t GameSortKeys::RankOf(const Value& value) {
    // A value not met before takes its place among the others, and the ranks after it move up.
    std::size_t rank = 0;
    bool known = false;
    if (value.parsed) {
        const auto place = std::lower_bound(numbers_.begin(), numbers_.end(), value.number);
        rank = static_cast<std::size_t>(place - numbers_.begin());
        known = place != numbers_.end() && *place == value.number;
        if (!known)
            numbers_.insert(place, value.number);
    } else {
        const auto place = std::lower_bound(texts_.begin(), texts_.end(), value.text);
        rank = numbers_.size() + static_cast<std::size_t>(place - texts_.begin());
        known = place != texts_.end() && *place == value.text;
        if (!known)
            texts_.insert(place, value.text);
    }
    if (!known)
        for (std::uint32_t& other : ranks_)
            if (other >= rank)
                ++other;
    return static_cast<std::uint32_t>(rank);
}

void GameSortKeys::Update(std::size_t row, const GameRow& data) {
    if (!section_)
        return;
    Value value;
    ValueOf(data.SectionText(*section_), value);
    ranks_[row] = RankOf(value);
}

void GameSortKeys::Insert(std::size_t position, std::span<const GameRow> rows) {
    if (!section_)
        return;
    // Placeholders, each set below.
    ranks_.insert(ranks_.begin() + static_cast<std::ptrdiff_t>(position), rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Update(position + i, rows[i]);
}

void GameSortKeys::Erase(std::size_t first, std::size_t count) {
    if (!section_)
        return;
    ranks_.erase(ranks_.begin() + static_cast<std::ptrdiff_t>(first),
                 ranks_.begin() + static_cast<std::ptrdiff_t>(first + count));
}

void GameSortKeys::SortStably(std::vector<int>& rows, bool ascending) const {
    // One number per row, the rank in its high half and the row's place in the low half: sorting
    // these with std::sort gives the order of a stable sort, without std::stable_sort's temporary
    // buffer, and compares nothing but numbers.
    std::vector<std::pair<std::uint64_t, int>> entries(rows.size());
    for (std::size_t place = 0; place < rows.size(); ++place) {
        const std::uint64_t rank = Rank(rows[place]);
        const std::uint64_t order = ascending ? rank : UINT32_MAX - rank;
        entries[place] = {(order << 32) | place, rows[place]};
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    for (std::size_t place = 0; place < rows.size(); ++place)
        rows[place] = entries[place].second;
}

void GameSortKeys::Turn(std::vector<int>& rows) const {
    std::vector<int> turned;
    turned.reserve(rows.size());
    std::size_t end = rows.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && Equal(rows[start - 1], rows[end - 1]))
            --start;
        turned.insert(turned.end(), rows.begin() + static_cast<std::ptrdiff_t>(start),
                      rows.begin() + static_cast<std::ptrdiff_t>(end));
        end = start;
    }
    rows = std::move(turned);
}

std::vector<int> GameSortKeys::Merge(const std::vector<int>& rows, const std::vector<int>& additions,
                                     bool ascending) const {
    const auto before = [&](int a, int b) { return Before(a, b, ascending); };
    std::vector<int> merged;
    merged.reserve(rows.size() + additions.size());
    auto next = rows.begin();
    auto addition = additions.begin();
    while (addition != additions.end()) {
        // A run starts after the rows equal to its first addition ...
        const auto stop = std::upper_bound(next, rows.end(), *addition, before);
        merged.insert(merged.end(), next, stop);
        next = stop;
        if (stop == rows.end()) {
            merged.insert(merged.end(), addition, additions.end());
            break;
        }
        // ... and takes every following addition that does not sort after the row it stops at,
        // those equal to that row included.
        merged.push_back(*addition++);
        for (; addition != additions.end() && !before(*stop, *addition); ++addition)
            merged.push_back(*addition);
    }
    merged.insert(merged.end(), next, rows.end());
    return merged;
}

} // namespace vantrel
