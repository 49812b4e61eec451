#pragma once

#include "core/lists/GameListColumns.h"
#include "core/lists/GameRow.h"
#include "core/lists/GameRowFilter.h"
#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A game list as the user sees it, for spreadsheets and other programs: the rows the filter keeps,
// in the list's order, with the columns from left to right, written as CSV (RFC 4180): UTF-8, a
// header record of the column captions, CR LF after every record.
class GameListExport {
public:
    // The list's sort column (a section below GameListColumns::kCount) and direction.
    struct Order {
        std::size_t section = 0;
        bool ascending = true;
    };

    // The rows the filter keeps, sorted by the section the way the lists sort it. Rows that compare
    // equal, and every row when sorting by origin, keep the order they were filled in, as a freshly
    // sorted list has them.
    static std::vector<const GameRow*> ShownRows(const std::vector<GameRow>& rows, const GameRowFilter& filter,
                                                 Order order);

    static std::string Csv(std::span<const GameRow* const> rows,
                           const GameListColumns::Captions& captions = GameListColumns::EnglishCaptions());
    // Replaces the file atomically with the CSV text.
    static std::expected<void, Error> SaveCsv(const std::filesystem::path& path, std::span<const GameRow* const> rows,
                                              const GameListColumns::Captions& captions);

    // One field: as it is, or in double quotes with inner quotes doubled when it holds a comma, a
    // double quote, CR or LF.
    static std::string CsvField(std::string_view text);
};

} // namespace vantrel
