#include "core/lists/GameRow.h"

#include "core/database/GameFields.h"
#include "core/lists/RegionTable.h"
#include "core/support/HugePages.h"
#include "core/support/PopulateMemory.h"
#include "core/support/RunSideBySide.h"

namespace vantrel {
namespace {

// The texts are assigned into the row's own strings rather than copied into temporaries and moved
// in: a list fill does this for every game.
void AssignGame(GameRow& row, const TGame& game) {
    row.title.assign(game.a);
    const std::string* const texts[GameRow::kColumnTexts] = {&game.c, &game.b, &game.d, &game.e,
                                                             &game.f, &game.g, &game.h, &game.i};
    for (std::size_t column = 0; column < GameRow::kColumnTexts; ++column)
        row.columns[column].assign(*texts[column]);
    row.regionMask = RegionTable::kDefaultMask;
    row.rowKey.reserve(GameRow::kIdLength + 1 + 26);
    row.rowKey.assign(game.l);
    FlagGroup group = FlagGroup::None;
    for (const GameField* flag : FlagFieldsInWritingOrder()) {
        if (flag->group != group) {
            row.rowKey += '|';
            group = flag->group;
        }
        row.rowKey += game.*(flag->member);
    }
}

// A game's longer texts live apart from it, wherever the load put them; asking for them a few games
// ahead hides the wait for memory when the list is larger than the processor's caches.
constexpr std::size_t kAhead = 8;

void PrefetchTexts(const TGame& game) {
    for (const std::string* text : {&game.a, &game.e, &game.f, &game.l})
        __builtin_prefetch(text->data());
}

// Row i is made from gameAt(i). The rows are made in place, half of them on the helper thread
// when there are many; strings allocated there come from that thread's own malloc arena, so the
// two halves do not wait for each other's allocations. Faulting in the rows' fresh memory costs
// more than constructing them, so the two threads share that too, before the one pass that
// constructs them.
template <typename GameAt> std::vector<GameRow> BuildRows(std::size_t count, const GameAt& gameAt) {
    const bool worthSharing = count >= GameRow::kRowsWorthSharing;
    std::vector<GameRow> rows;
    rows.reserve(count);
    auto* const memory = reinterpret_cast<std::byte*>(rows.data());
    const std::size_t bytes = count * sizeof(GameRow);
    PreferHugePages(memory, bytes);
    RunSideBySide(
        worthSharing, [&] { PopulateMemory(memory + bytes / 2, bytes - bytes / 2); },
        [&] { PopulateMemory(memory, bytes / 2); });
    rows.resize(count);
    const auto build = [&](std::size_t first, std::size_t last) {
        for (std::size_t row = first; row < last; ++row) {
            if (row + kAhead < last)
                PrefetchTexts(gameAt(row + kAhead));
            AssignGame(rows[row], gameAt(row));
        }
    };
    const std::size_t half = count / 2;
    RunSideBySide(
        worthSharing, [&] { build(half, count); }, [&] { build(0, half); });
    return rows;
}

} // namespace

GameRow GameRow::FromGame(const TGame& game) {
    GameRow row;
    AssignGame(row, game);
    return row;
}

std::vector<GameRow> GameRow::FromGames(const TGameList& games) {
    return BuildRows(games.Size(), [&](std::size_t row) -> const TGame& { return games[row]; });
}

std::vector<GameRow> GameRow::FromGames(const TGameList& games, std::span<const std::size_t> positions) {
    return BuildRows(positions.size(), [&](std::size_t row) -> const TGame& { return games[positions[row]]; });
}

} // namespace vantrel
