#pragma once

#include "core/database/TGame.h"

#include <string>

namespace vantrel::test {

// A game with every field filled and distinct, flags mixed, its id derived from the seed.
TGame MakeGame(int seed);

// 32 lowercase hexadecimal digits derived from the seed.
std::string MakeId(int seed);

} // namespace vantrel::test
