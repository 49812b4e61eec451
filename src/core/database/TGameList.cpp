#include "database/TGameList.h"

#include <algorithm>

namespace vantrel {

void TGameList::Clear() {
    games_.clear();
    indexesValid_ = false;
}

void TGameList::Append(TGame game) {
    games_.push_back(std::move(game));
    IndexLast();
}

void TGameList::IndexLast() {
    if (!indexesValid_)
        return;
    for (int kind = 0; kind < kIndexCount; ++kind)
        indexes_[kind][KeyOf(games_.back(), static_cast<IndexKind>(kind))].push_back(games_.size() - 1);
}

void TGameList::Replace(std::size_t index, TGame game) {
    TGame& slot = games_.at(index);
    if (indexesValid_) {
        for (int k = 0; k < kIndexCount; ++k) {
            const auto kind = static_cast<IndexKind>(k);
            if (KeyOf(slot, kind) == KeyOf(game, kind))
                continue;
            auto old = indexes_[k].find(KeyOf(slot, kind));
            std::erase(old->second, index);
            if (old->second.empty())
                indexes_[k].erase(old);
            std::vector<std::size_t>& positions = indexes_[k][KeyOf(game, kind)];
            positions.insert(std::lower_bound(positions.begin(), positions.end(), index), index);
        }
    }
    slot = std::move(game);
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

void TGameList::BuildIndexes() const {
    for (Index& index : indexes_) {
        index.clear();
        index.reserve(games_.size());
    }
    for (std::size_t i = 0; i < games_.size(); ++i)
        for (int k = 0; k < kIndexCount; ++k)
            indexes_[k][KeyOf(games_[i], static_cast<IndexKind>(k))].push_back(i);
    indexesValid_ = true;
}

std::optional<std::size_t> TGameList::Find(IndexKind kind, std::string_view key) const {
    if (!indexesValid_)
        BuildIndexes();
    const auto found = indexes_[kind].find(std::string(key));
    if (found == indexes_[kind].end())
        return std::nullopt;
    return found->second.front();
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
