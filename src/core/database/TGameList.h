#pragma once

#include "core/database/GameKeyIndex.h"
#include "core/database/TGame.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// The games of the database in file order. Records are appended or replaced, never sorted: the
// lists on screen sort their rows, not this array. Look-ups answer the first game in order that
// matches, through indexes kept beside the array so that looking up every entry of a long list
// stays linear.
class TGameList {
public:
    TGameList() = default;
    explicit TGameList(std::vector<TGame> games)
        : games_(std::move(games)) {}

    std::size_t Size() const { return games_.size(); }
    bool Empty() const { return games_.empty(); }
    const TGame& operator[](std::size_t index) const { return games_[index]; }
    auto begin() const { return games_.begin(); }
    auto end() const { return games_.end(); }

    void Clear();
    void Reserve(std::size_t count) { games_.reserve(count); }
    void Append(TGame game);
    // Appends a record that fill builds in place from an empty game, sparing the copy or move of a
    // finished record, which counts when a large database loads. If fill throws, the list is left
    // as it was.
    template <std::invocable<TGame&> Fill> const TGame& AppendBuilt(Fill&& fill) {
        TGame& game = games_.emplace_back();
        try {
            std::forward<Fill>(fill)(game);
        } catch (...) {
            games_.pop_back();
            throw;
        }
        IndexLast();
        return game;
    }
    void Replace(std::size_t index, TGame game);

    // Exact, case-sensitive comparisons.
    std::optional<std::size_t> FindById(std::string_view id) const;
    std::optional<std::size_t> FindByUpdateNumber(std::string_view updateNumber) const;
    std::optional<std::size_t> FindByTitle(std::string_view title) const;

private:
    enum IndexKind { ById, ByUpdateNumber, ByTitle, kIndexCount };

    // Each kind is built on its first look-up, so a task that looks games up by one key pays for
    // that one.
    const GameKeyIndex& BuiltIndex(IndexKind kind) const;
    // Adds the last record to the indexes that are built.
    void IndexLast();

    std::vector<TGame> games_;
    mutable GameKeyIndex indexes_[kIndexCount] = {GameKeyIndex(&TGame::l), GameKeyIndex(&TGame::m),
                                                  GameKeyIndex(&TGame::a)};
};

} // namespace vantrel
