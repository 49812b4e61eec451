#pragma once

#include "database/GameFields.h"
#include "database/TGame.h"

#include <bitset>
#include <string_view>

namespace vantrel {

// The rules both database readers follow to turn an element's attributes into a record: which
// field an attribute name stands for, and how flags are set.

// Flags by their position in GameFields().
using FlagSet = std::bitset<kGameFieldCount>;

// The field whose code is the name; nothing for any other name.
const GameField* FieldForAttribute(std::string_view name);
// The same for a name that ends with a zero byte, read no further than a code can reach.
const GameField* FieldForAttribute(const char* name);

// A flag is set when any value given for it is exactly "1".
inline void NoteFlag(FlagSet& flags, const GameField& field, const char* value) {
    if (value[0] == '1' && value[1] == '\0')
        flags.set(static_cast<std::size_t>(&field - GameFields().data()));
}

// Writes every flag field of an empty record once, "1" or "0".
void WriteFlags(TGame& game, const FlagSet& flags);

} // namespace vantrel
