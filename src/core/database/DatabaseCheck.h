#pragma once

#include "core/database/TGameList.h"

#include <string>
#include <vector>

namespace vantrel {

// Finds what would confuse the update service in a database: game ids that are not 32
// hexadecimal digits, ids used by more than one game and update numbers used by more than one
// game. One line per problem, in the order the games stand.
std::vector<std::string> CheckDatabase(const TGameList& games);

} // namespace vantrel
