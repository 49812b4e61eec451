#include "database/TGameList.h"

namespace vantrel {

void TGameList::Clear() {
    games_.clear();
    indexesValid_ = false;
}

void TGameList::Append(TGame game) {
    games_.push_back(std::move(game));
    if (!indexesValid_)
        return;
    // try_emplace keeps an earlier game with the same key: the first match stays the answer.
    for (int kind = 0; kind < kIndexCount; ++kind)
        indexes_[kind].try_emplace(KeyOf(games_.back(), static_cast<IndexKind>(kind)), games_.size() - 1);
}

void TGameList::Replace(std::size_t index, TGame game) {
    games_.at(index) = std::move(game);
    indexesValid_ = false;
}

const std::string& TGameList::KeyOf(const TGame& game, IndexKind kind) {
    switch (kind) {
    case ById:
        return game.l;
    case ByUpdateNumber:
        return game.m;
    default:
        return game.a;
    }
}

std::optional<std::size_t> TGameList::Find(IndexKind kind, std::string_view key) const {
    if (!indexesValid_) {
        for (Index& index : indexes_) {
            index.clear();
            index.reserve(games_.size());
        }
        for (std::size_t i = 0; i < games_.size(); ++i)
            for (int k = 0; k < kIndexCount; ++k)
                indexes_[k].try_emplace(KeyOf(games_[i], static_cast<IndexKind>(k)), i);
        indexesValid_ = true;
    }
    const auto found = indexes_[kind].find(std::string(key));
    if (found == indexes_[kind].end())
        return std::nullopt;
    return found->second;
}

std::optional<std::size_t> TGameList::FindById(std::string_view id) const {
    return Find(ById, id);
}

std::optional<std::size_t> TGameList::FindByUpdateNumber(std::string_view updateNumber) const {
    return Find(ByUpdateNumber, updateNumber);
}

std::optional<std::size_t> TGameList::FindByTitle(std::string_view title) const {
    return Find(ByTitle, title);
}

} // namespace vantrel
