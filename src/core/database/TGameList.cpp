/*
 * Keeps the game array and its three key indexes in step. Clearing forgets every index, and
 * appending adds the new last record only to the indexes already built. Replacing relinks a slot
 * only in the indexes whose key changes. A look-up builds its index on first use, which is why the
 * index array is mutable behind a const call.
 */
#include "core/database/TGameList.h"

namespace vantrel {

void TGameList::Clear() {
    games_.clear();
    for (GameKeyIndex& index : indexes_)
        index.Forget();
}

void TGameList::Append(TGame game) {
    games_.push_back(std::move(game));
    IndexLast();
}

void TGameList::IndexLast() {
    for (GameKeyIndex& index : indexes_)
        if (index.Built())
            index.AddLast(games_);
}

void TGameList::Replace(std::size_t index, TGame game) {
    TGame& slot = games_.at(index);
    // An index whose key differs is unlinked while the slot still holds the old record, and
    // relinked once the slot holds the new one; an index whose key is unchanged is not touched.
    bool relink[kIndexCount];
    for (int k = 0; k < kIndexCount; ++k) {
        relink[k] = indexes_[k].Built() && !indexes_[k].SameValue(slot, game);
        if (relink[k])
            indexes_[k].Unlink(games_, index);
    }
    slot = std::move(game);
    for (int k = 0; k < kIndexCount; ++k)
        if (relink[k])
            indexes_[k].Link(games_, index);
}

const GameKeyIndex& TGameList::BuiltIndex(IndexKind kind) const {
    GameKeyIndex& index = indexes_[kind];
    if (!index.Built())
        index.Build(games_);
    return index;
}

std::optional<std::size_t> TGameList::FindById(std::string_view id) const {
    return BuiltIndex(ById).First(games_, id);
}

std::optional<std::size_t> TGameList::FindByUpdateNumber(std::string_view updateNumber) const {
    return BuiltIndex(ByUpdateNumber).First(games_, updateNumber);
}

std::optional<std::size_t> TGameList::FindByTitle(std::string_view title) const {
    return BuiltIndex(ByTitle).First(games_, title);
}

} // namespace vantrel
