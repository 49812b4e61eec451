#include "core/lists/GameSearchTexts.h"

#include "core/lists/GameRowFilter.h"
#include "core/support/HugePages.h"

namespace vantrel {

namespace {

void PrefetchTexts(const GameRow& row) {
    __builtin_prefetch(row.title.data());
    for (const std::string& text : row.columns)
        __builtin_prefetch(text.data());
}

} // namespace

GameSearchTexts::Span GameSearchTexts::Append(const GameRow& row) {
    const std::size_t offset = block_.size();
    GameRowFilter::AppendSearchText(row, block_);
    return {offset, block_.size() - offset};
}

void GameSearchTexts::Assign(std::span<const GameRow> rows) {
    // The block's size up front: growing it by doubling would copy it and touch twice the memory.
    std::size_t size = 0;
    for (const GameRow& row : rows) {
        size += row.title.size() + 1;
        for (const std::string& text : row.columns)
            size += text.size() + 1;
    }
    block_.clear();
    block_.reserve(size);
    PreferHugePages(block_.data(), size);
    spans_.clear();
    Insert(0, rows);
}

void GameSearchTexts::Update(std::size_t row, const GameRow& data) {
    spans_[row] = Append(data);
}

void GameSearchTexts::Insert(std::size_t position, std::span<const GameRow> rows) {
    std::vector<Span> added;
    added.reserve(rows.size());
    // The longer texts live apart from their rows; asking for them a few rows ahead hides the wait
    // for memory when the list is larger than the processor's caches.
    constexpr std::size_t kAhead = 8;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row + kAhead < rows.size())
            PrefetchTexts(rows[row + kAhead]);
        added.push_back(Append(rows[row]));
    }
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(position), added.begin(), added.end());
}

void GameSearchTexts::Erase(std::size_t first, std::size_t count) {
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(first),
                 spans_.begin() + static_cast<std::ptrdiff_t>(first + count));
}

} // namespace vantrel
