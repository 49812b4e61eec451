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

// Gathers the distinct values of one section row by row, then ranks the rows among them: texts are
// compared once per distinct text rather than on every comparison of two rows.
class GameSortKeys::Builder {
public:
    Builder(std::size_t section, std::size_t count) {
        keys_.section_ = section;
        keys_.kind_ = GameOrdering::KindOfSection(static_cast<int>(section));
        rowNumbers_.resize(count);
        rowTexts_.resize(count, kParsed);
    }

    void Add(std::size_t row, const std::string& text) {
        keys_.ValueOf(text, value_);
        if (value_.parsed) {
            rowNumbers_[row] = value_.number;
            if (numberIds_.try_emplace(value_.number, 0).second)
                keys_.numbers_.push_back(value_.number);
            return;
        }
        const auto known = textIds_.find(value_.text);
        if (known != textIds_.end()) {
            rowTexts_[row] = known->second;
            return;
        }
        rowTexts_[row] = static_cast<std::uint32_t>(texts_.size());
        texts_.push_back(value_.text);
        textIds_.emplace(texts_.back(), rowTexts_[row]);
    }

    GameSortKeys Finish() {
        std::vector<std::uint64_t>& numbers = keys_.numbers_;
        std::sort(numbers.begin(), numbers.end());
        for (std::uint32_t place = 0; place < numbers.size(); ++place)
            numberIds_[numbers[place]] = place;
        std::vector<std::uint32_t> byText(texts_.size());
        std::iota(byText.begin(), byText.end(), 0u);
        std::sort(byText.begin(), byText.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return texts_[a] < texts_[b]; });
        std::vector<std::uint32_t> textRanks(texts_.size());
        keys_.texts_.reserve(texts_.size());
        for (std::uint32_t place = 0; place < byText.size(); ++place) {
            textRanks[byText[place]] = static_cast<std::uint32_t>(numbers.size()) + place;
            keys_.texts_.push_back(std::move(texts_[byText[place]]));
        }
        keys_.ranks_.resize(rowTexts_.size());
        for (std::size_t row = 0; row < rowTexts_.size(); ++row)
            keys_.ranks_[row] = rowTexts_[row] != kParsed ? textRanks[rowTexts_[row]] : numberIds_[rowNumbers_[row]];
        return std::move(keys_);
    }

private:
    static constexpr std::uint32_t kParsed = UINT32_MAX;

    GameSortKeys keys_;
    std::vector<std::uint64_t> rowNumbers_;
    std::vector<std::uint32_t> rowTexts_;
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, std::uint32_t> textIds_;
    // Each distinct number, and once they are sorted, its rank.
    std::unordered_map<std::uint64_t, std::uint32_t> numberIds_;
    Value value_;
};

GameSortKeys::GameSortKeys(std::span<const GameRow> rows, std::optional<std::size_t> section) {
    if (!section)
        return;
    Builder builder(*section, rows.size());
    // Long texts live apart from their rows; asking for them a few rows ahead hides the wait for
    // memory when the list is larger than the processor's caches.
    constexpr std::size_t kAhead = 8;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row + kAhead < rows.size())
            __builtin_prefetch(rows[row + kAhead].SectionText(*section).data());
        builder.Add(row, rows[row].SectionText(*section));
    }
    *this = builder.Finish();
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
    if (rows.empty())
        return;
    // Each rank read once, in the order of the rows; the passes below read these in order.
    std::vector<std::uint64_t> ranks(rows.size());
    std::uint64_t top = 0;
    for (std::size_t place = 0; place < rows.size(); ++place) {
        ranks[place] = Rank(rows[place]);
        top = std::max(top, ranks[place]);
    }
    // Ranks are small numbers, so a counting sort orders many rows in linear time, stable by its
    // nature; a few rows among many ranks are sorted by comparison instead.
    if (top / 4 > rows.size()) {
        SortByComparison(rows, ascending);
        return;
    }
    if (!ascending)
        for (std::uint64_t& rank : ranks)
            rank = top - rank;
    std::vector<std::size_t> starts(static_cast<std::size_t>(top) + 2);
    for (const std::uint64_t rank : ranks)
        ++starts[static_cast<std::size_t>(rank) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<int> sorted(rows.size());
    for (std::size_t place = 0; place < rows.size(); ++place)
        sorted[starts[static_cast<std::size_t>(ranks[place])]++] = rows[place];
    rows = std::move(sorted);
}

void GameSortKeys::SortByComparison(std::vector<int>& rows, bool ascending) const {
    // One number per row, the rank in its high half and the row's place in the low half: sorting
    // these with std::sort gives the order of a stable sort, without std::stable_sort's temporary
    // buffer.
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
