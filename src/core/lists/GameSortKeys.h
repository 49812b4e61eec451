#pragma once

#include "core/lists/GameOrdering.h"
#include "core/lists/GameRow.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// The order of a list's rows by one section, worked out once per row: each row gets the rank of its
// text among the section's distinct values, so sorting compares numbers instead of parsing dates
// and comparing texts on every comparison. Rows are known by their number in the list; two rows are
// in the order GameOrdering::Compare puts them, and equal ranks are equal rows. Without a section
// the rows order by their numbers.
class GameSortKeys {
public:
    GameSortKeys() = default;
    GameSortKeys(std::span<const GameRow> rows, std::optional<std::size_t> section);

    std::optional<std::size_t> Section() const { return section_; }

    // Keeps the keys in step with the rows: a row that changed, rows put in before a row number,
    // rows taken out.
    void Update(std::size_t row, const GameRow& data);
    void Insert(std::size_t position, std::span<const GameRow> rows);
    void Erase(std::size_t first, std::size_t count);

    // True when row a sorts before row b, ascending.
    bool Less(int a, int b) const { return Rank(a) < Rank(b); }
    // True when row a sorts before row b in the direction.
    bool Before(int a, int b, bool ascending) const { return ascending ? Less(a, b) : Less(b, a); }
    bool Equal(int a, int b) const { return Rank(a) == Rank(b); }

    // Sorts row numbers in the direction; rows that are equal keep their order among themselves.
    void SortStably(std::vector<int>& rows, bool ascending) const;
    // Rows sorted stably in one direction become sorted stably in the other, in one pass: the runs
    // of equal rows change places and keep their inner order, which is what sorting them again
    // would give.
    void Turn(std::vector<int>& rows) const;
    // Sorted rows with the sorted additions put in, in runs: a run goes after the rows equal to its
    // first addition, and holds the following additions up to the first that sorts after the row the
    // run stops at. An addition equal to that row goes before it.
    std::vector<int> Merge(const std::vector<int>& rows, const std::vector<int>& additions, bool ascending) const;

private:
    class Builder;

    // A section text as it orders: a parsed date or number as a number that orders as the values
    // do, or otherwise the text in lower case.
    struct Value {
        bool parsed = false;
        std::uint64_t number = 0;
        std::string text;
    };

    std::uint64_t Rank(int row) const {
        return section_ ? ranks_[static_cast<std::size_t>(row)] : static_cast<std::uint64_t>(row);
    }
    void ValueOf(const std::string& text, Value& value) const;
    void SortByComparison(std::vector<int>& rows, bool ascending) const;
    std::uint32_t RankOf(const Value& value);

    std::optional<std::size_t> section_;
    GameOrdering::Kind kind_ = GameOrdering::Kind::Unordered;
    std::vector<std::uint32_t> ranks_;
    // The distinct values met, each sorted: the numbers rank first, the texts after them.
    std::vector<std::uint64_t> numbers_;
    std::vector<std::string> texts_;
};

} // namespace vantrel
