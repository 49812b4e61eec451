#pragma once

#include "core/database/TGame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Where each value of one text field occurs in a list of games, for first-match look-ups. The
// index keeps no copies of the values: an open-addressing table of hashes leads to the first
// position holding a value, and the positions holding it are chained in ascending order. It stays
// small and flat, so that looking up every game of a large list touches little memory.
//
// Every call is given the list the index describes, in its current state.
class GameKeyIndex {
public:
    explicit GameKeyIndex(std::string TGame::*field)
        : field_(field) {}

    // Indexes every game of the list, forgetting what was indexed before.
    void Build(std::span<const TGame> games);
    bool Built() const { return !slots_.empty(); }
    // Back to not built, giving the memory back.
    void Forget();
    // The first position whose value is key; the index must be built.
    std::optional<std::size_t> First(std::span<const TGame> games, std::string_view key) const;
    // The last game of the list was just appended.
    void AddLast(std::span<const TGame> games);
    bool SameValue(const TGame& one, const TGame& other) const { return one.*field_ == other.*field_; }
    // The game at position is about to have its value changed: unlinks it while the list still
    // holds the old value.
    void Unlink(std::span<const TGame> games, std::size_t position);
    // The game at position has just received its new value: links it in order.
    void Link(std::span<const TGame> games, std::size_t position);

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t first = kNone; // kNone: the slot is free
        std::uint32_t last = kNone;
    };

    std::string_view ValueAt(std::span<const TGame> games, std::size_t position) const {
        return games[position].*field_;
    }
    // The slot holding key, or the free slot where it would go.
    std::size_t SlotFor(std::span<const TGame> games, std::string_view key, std::uint64_t hash) const;
    // The slot of the value at position; a value new to the table gets a slot with position as
    // its only holder.
    Slot& SlotForAdding(std::span<const TGame> games, std::size_t position);
    // Adds position as the only holder of a new value, or after the value's last holder.
    void Append(std::span<const TGame> games, std::size_t position);
    void Grow();
    void FreeSlot(std::size_t slot);

    std::string TGame::*field_;
    std::vector<Slot> slots_;         // empty until built; then a power of two in size, at most half in use
    std::vector<std::uint32_t> next_; // the next position with the same value, or kNone
    std::size_t used_ = 0;
};

} // namespace vantrel
