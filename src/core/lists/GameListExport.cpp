#include "core/lists/GameListExport.h"

#include "core/lists/GameOrdering.h"
#include "core/support/FileIo.h"

#include <algorithm>
#include <functional>

namespace vantrel {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

// One record: the text of each section, in the order the lists show their columns.
template <typename TextOf> void AppendRecord(std::string& csv, TextOf textOf) {
    bool first = true;
    for (const std::size_t section : GameListColumns::ShownOrder()) {
        if (!first)
            csv += ',';
        csv += GameListExport::CsvField(textOf(section));
        first = false;
    }
    csv += kRecordEnd;
}

} // namespace

std::vector<const GameRow*> GameListExport::ShownRows(const std::vector<GameRow>& rows, const GameRowFilter& filter,
                                                      Order order) {
    std::vector<const GameRow*> shown;
    for (const GameRow& row : rows)
        if (filter.Matches(row))
            shown.push_back(&row);
    const auto kind = GameOrdering::KindOfSection(static_cast<int>(order.section));
    // Equal rows keep their fill order: the rows lie in one vector in that order, so their addresses
    // break ties. (A stable sort would do the same, but libstdc++'s uses a buffer function that
    // C++23 deprecates.)
    std::sort(shown.begin(), shown.end(), [&](const GameRow* left, const GameRow* right) {
        const int compared =
            GameOrdering::Compare(kind, left->SectionText(order.section), right->SectionText(order.section));
        if (compared != 0)
            return order.ascending ? compared < 0 : compared > 0;
        return std::less<const GameRow*>()(left, right);
    });
    return shown;
}

std::string GameListExport::Csv(std::span<const GameRow* const> rows, const GameListColumns::Captions& captions) {
    std::string csv;
    AppendRecord(csv, [&captions](std::size_t section) -> const std::string& { return captions[section]; });
    for (const GameRow* row : rows)
        AppendRecord(csv, [row](std::size_t section) -> const std::string& { return row->SectionText(section); });
    return csv;
}

std::expected<void, Error> GameListExport::SaveCsv(const std::filesystem::path& path,
                                                   std::span<const GameRow* const> rows,
                                                   const GameListColumns::Captions& captions) {
    return WriteFileAtomically(path, Csv(rows, captions));
}

std::string GameListExport::CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace vantrel
