/*
 * Builds repeatable test games from an integer seed: MakeGame fills each field from the seed and
 * takes its id from MakeId, so a test can rebuild either the same game or just its id from the
 * seed alone.
 */
#include "support/GameFixtures.h"

#include "core/database/GameFields.h"
#include "core/support/Md5.h"

namespace vantrel::test {

std::string MakeId(int seed) {
    return Md5Hex("game " + std::to_string(seed));
}

TGame MakeGame(int seed) {
    TGame game;
    const std::string n = std::to_string(seed);
    game.a = "Game " + n;
    // 1 + seed % 9 runs from 1 to 9, so with the leading "0" this part is always two digits; seed
    // 12 gives "04".
    game.b = "0" + std::to_string(1 + seed % 9) + "/15/2004";
    game.c = "USA";
    game.d = "Genre " + n;
    game.e = "Publisher " + n;
    game.f = "Developer " + n;
    game.g = std::to_string(5 + seed % 5) + ".5";
    game.h = "1-4";
    game.i = "Teen";
    game.j = "Description of game " + n + "\nSecond line";
    game.k = "Instructions " + n;
    game.l = MakeId(seed);
    game.m = std::to_string(1000 + seed);
    game.n = std::to_string(seed % 4);
    // Each flag takes the low bit, then bit becomes bit / 2 + 3. For seed 0 the flags read 0, 1,
    // 0, 1, and then bit stays at 5, so any further flag is 1.
    int bit = seed;
    for (const GameField* flag : FlagFieldsInWritingOrder()) {
        game.*(flag->member) = (bit & 1) ? "1" : "0";
        bit = bit / 2 + 3;
    }
    return game;
}

} // namespace vantrel::test
