#pragma once

#include "core/database/TGame.h"
#include "core/database/TGameList.h"

#include <cstddef>
#include <cstdint>

namespace vantrel::bench {

// Made-up catalogues for the benchmarks. The same count always gives the same games: the
// generator draws from its own fixed-seed sequence and never from the standard distributions,
// whose results differ between library implementations.
//
// Field sizes follow a real catalogue: titles of about 25 characters, publishers and developers
// of about 20, a description of about 600 bytes over several lines and instructions of about
// 300 bytes over several lines, with some non-ASCII text and characters that XML escapes. Saved,
// a game takes about 1,350 bytes, so 100,000 games make a file of about 135 MB.
class GameGenerator {
public:
    explicit GameGenerator(std::uint64_t seed = kDefaultSeed)
        : state_(seed) {}

    static constexpr std::uint64_t kDefaultSeed = 0x5eed'0f'7a'17e1ULL;

    // The game at the given position of the catalogue; its id and update number follow from the
    // position, so ids are unique.
    TGame Next(std::size_t position);

private:
    std::uint64_t NextBits();
    std::size_t Below(std::size_t bound);
    bool Chance(unsigned percent);

    std::uint64_t state_;
};

// The catalogue of count games.
TGameList GenerateGames(std::size_t count, std::uint64_t seed = GameGenerator::kDefaultSeed);

} // namespace vantrel::bench
