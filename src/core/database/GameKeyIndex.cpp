/*
 * Keeps, for one text field of a game list, an open-addressing table with linear probing. Each
 * slot holds a value's hash and the first and last positions holding that value, while next_
 * chains those positions in ascending order. Build and AddLast add positions; a value change goes
 * through Unlink before it and Link after it. Growth and removal keep the table at most half full,
 * and every probe loop relies on that to reach a free slot.
 */
#include "core/database/GameKeyIndex.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>
#include <utility>

namespace vantrel {
namespace {

constexpr std::size_t kSmallestTable = 16;

std::uint64_t HashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

} // namespace

void GameKeyIndex::Build(std::span<const TGame> games) {
    // Positions are stored in 32 bits, with kNone marking a free slot or a chain's end, so a list
    // that large is refused.
    if (games.size() >= kNone)
        throw std::length_error("too many games to index");
    // Sized at least twice the game count, rounded up to a power of two: 100 games give 256 slots,
    // and 5 games give the minimum of 16. Building therefore never needs to grow.
    slots_.assign(std::bit_ceil(std::max(kSmallestTable, games.size() * 2)), Slot{});
    used_ = 0;
    next_.clear();
    next_.reserve(games.size());
    for (std::size_t position = 0; position < games.size(); ++position)
        Append(games, position);
}

void GameKeyIndex::Forget() {
    slots_ = {};
    next_ = {};
    used_ = 0;
}

std::optional<std::size_t> GameKeyIndex::First(std::span<const TGame> games, std::string_view key) const {
    const Slot& slot = slots_[SlotFor(games, key, HashOf(key))];
    if (slot.first == kNone)
        return std::nullopt;
    return slot.first;
}

void GameKeyIndex::AddLast(std::span<const TGame> games) {
    if (games.size() >= kNone)
        throw std::length_error("too many games to index");
    Append(games, games.size() - 1);
}

std::size_t GameKeyIndex::SlotFor(std::span<const TGame> games, std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    // The mask wraps the probe because the size is a power of two. A matching hash is confirmed
    // against the value at the slot's first position, since different values can share a hash.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.first == kNone || (slot.hash == hash && ValueAt(games, slot.first) == key))
            return i;
    }
}

GameKeyIndex::Slot& GameKeyIndex::SlotForAdding(std::span<const TGame> games, std::size_t position) {
    // Grown first, so that a value new to the table still finds the table at most half full.
    if ((used_ + 1) * 2 > slots_.size())
        Grow();
    const std::string_view key = ValueAt(games, position);
    const std::uint64_t hash = HashOf(key);
    Slot& slot = slots_[SlotFor(games, key, hash)];
    if (slot.first == kNone) {
        const auto at = static_cast<std::uint32_t>(position);
        slot = Slot{hash, at, at};
        ++used_;
    }
    return slot;
}

void GameKeyIndex::Append(std::span<const TGame> games, std::size_t position) {
    // Makes next_[position] exist and end a chain. Positions arrive in ascending order, so the new
    // one always goes after the value's last holder.
    next_.resize(position + 1, kNone);
    Slot& slot = SlotForAdding(games, position);
    const auto at = static_cast<std::uint32_t>(position);
    if (slot.first == at)
        return;
    next_[slot.last] = at;
    slot.last = at;
}

void GameKeyIndex::Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max(kSmallestTable, slots_.size() * 2)));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.first == kNone)
            continue;
        // Every old entry holds a different value, so each goes to the first free slot from its
        // home with no value comparison; used_ stays as it is.
        std::size_t i = slot.hash & mask;
        while (slots_[i].first != kNone)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void GameKeyIndex::Unlink(std::span<const TGame> games, std::size_t position) {
    const std::string_view key = ValueAt(games, position);
    const std::size_t index = SlotFor(games, key, HashOf(key));
    Slot& slot = slots_[index];
    const auto at = static_cast<std::uint32_t>(position);
    if (slot.first == at) {
        slot.first = next_[at];
        if (slot.first == kNone)
            FreeSlot(index);
        return;
    }
    std::uint32_t before = slot.first;
    while (next_[before] != at)
        before = next_[before];
    next_[before] = next_[at];
    if (slot.last == at)
        slot.last = before;
}

void GameKeyIndex::Link(std::span<const TGame> games, std::size_t position) {
    const auto at = static_cast<std::uint32_t>(position);
    next_[at] = kNone;
    Slot& slot = SlotForAdding(games, position);
    if (slot.first == at)
        return;
    if (at < slot.first) {
        next_[at] = slot.first;
        slot.first = at;
        return;
    }
    std::uint32_t before = slot.first;
    // Keeps the chain ascending: for chain 2, 5, 9 and position 7, the walk stops at 5, and 7 goes
    // between 5 and 9. The position must already have an entry in next_, because it is not grown
    // here.
    while (next_[before] != kNone && next_[before] < at)
        before = next_[before];
    next_[at] = next_[before];
    next_[before] = at;
    if (slot.last == before)
        slot.last = at;
}

void GameKeyIndex::FreeSlot(std::size_t slot) {
    // Linear probing without markers for removed entries: each later entry of the run that may
    // move back into the gap does so, so every search still finds what it looks for.
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = slot;
    for (std::size_t i = (gap + 1) & mask; slots_[i].first != kNone; i = (i + 1) & mask) {
        const std::size_t home = slots_[i].hash & mask;
        // The entry at i may move into the gap only when its home lies outside the cyclic range
        // after gap up to i. With 16 slots, gap 3 and i 5, home 3 moves back and home 4 stays.
        const bool homeOutsideGapToI = gap <= i ? (home <= gap || home > i) : (home <= gap && home > i);
        if (homeOutsideGapToI) {
            slots_[gap] = slots_[i];
            gap = i;
        }
    }
    slots_[gap] = Slot{};
    --used_;
}

} // namespace vantrel
