#pragma once

#include "core/lists/GameRow.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The search texts (GameRowFilter::SearchText) of a list's rows, kept in one block of memory so
// that a filter reads through them in order and a fill makes no allocation per row. A changed
// row's text goes to the end of the block; the old one stays unused until the next fill.
class GameSearchTexts {
public:
    void Assign(std::span<const GameRow> rows);
    void Update(std::size_t row, const GameRow& data);
    // Rows put in before a row number, rows taken out.
    void Insert(std::size_t position, std::span<const GameRow> rows);
    void Erase(std::size_t first, std::size_t count);

    std::string_view Text(std::size_t row) const {
        const Span& span = spans_[row];
        return std::string_view(block_).substr(span.offset, span.size);
    }

private:
    struct Span {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    Span Append(const GameRow& row);

    std::string block_;
    std::vector<Span> spans_;
};

} // namespace vantrel
