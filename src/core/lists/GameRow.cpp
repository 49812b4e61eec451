#include "core/lists/GameRow.h"

#include "core/database/GameFields.h"
#include "core/lists/RegionTable.h"

namespace vantrel {

GameRow GameRow::FromGame(const TGame& game) {
    GameRow row;
    row.title = game.a;
    row.columns = {game.c, game.b, game.d, game.e, game.f, game.g, game.h, game.i};
    row.regionMask = RegionTable::kDefaultMask;
    row.rowKey.reserve(kIdLength + 1 + 26);
    row.rowKey = game.l;
    FlagGroup group = FlagGroup::None;
    for (const GameField* flag : FlagFieldsInWritingOrder()) {
        if (flag->group != group) {
            row.rowKey += '|';
            group = flag->group;
        }
        row.rowKey += game.*(flag->member);
    }
    return row;
}

} // namespace vantrel
