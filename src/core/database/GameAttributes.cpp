#include "database/GameAttributes.h"

#include <array>

namespace vantrel {
namespace {

// Codes are a letter alone or a letter followed by 01 to 10: a table by letter and number finds
// the field without searching the catalogue for every attribute.
using CodeTable = std::array<std::array<const GameField*, 11>, 26>;

CodeTable BuildCodeTable() {
    CodeTable table{};
    for (const GameField& field : GameFields()) {
        const int letter = field.code[0] - 'a';
        const int number = field.code.size() == 1 ? 0 : (field.code[1] - '0') * 10 + (field.code[2] - '0');
        table[letter][number] = &field;
    }
    return table;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

const GameField* FieldForAttribute(const char* name) {
    // Read up to the end mark rather than measured first: a code is at most three characters.
    const std::size_t length = name[0] == '\0'   ? 0
                               : name[1] == '\0' ? 1
                               : name[2] == '\0' ? 2
                               : name[3] == '\0' ? 3
                                                 : 4;
    return FieldForAttribute(std::string_view(name, length));
}

const GameField* FieldForAttribute(std::string_view name) {
    static const CodeTable byCode = BuildCodeTable();
    if (name.empty() || name[0] < 'a' || name[0] > 'z')
        return nullptr;
    const auto& letter = byCode[name[0] - 'a'];
    if (name.size() == 1)
        return letter[0];
    if (name.size() != 3 || name[1] != '0' || !IsDigit(name[2]) || name[2] == '0')
        return nullptr;
    return letter[name[2] - '0'];
}

void WriteFlags(TGame& game, const FlagSet& flags) {
    const auto fields = GameFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].kind == FieldKind::Flag)
            game.*(fields[i].member) = flags[i] ? '1' : '0';
}

} // namespace vantrel
