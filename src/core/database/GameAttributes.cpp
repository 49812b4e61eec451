#include "core/database/GameAttributes.h"

#include <array>

namespace vantrel {
namespace {

// Codes are a letter alone or a letter followed by 01 to 09: a table by letter and number finds
// the field without searching the catalogue for every attribute.
using CodeTable = std::array<std::array<const GameField*, 10>, 26>;

CodeTable BuildCodeTable() {
    CodeTable table{};
    for (const GameField& field : GameFields()) {
        const int letter = field.code[0] - 'a';
        const int number = field.code.size() == 1 ? 0 : field.code[2] - '0';
        table[letter][number] = &field;
    }
    return table;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

const GameField* GameAttributes::FieldForAttribute(std::string_view name) {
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

void GameAttributes::Finish() {
    for (const GameField* field : FlagFieldsInWritingOrder()) {
        std::string& flag = game_.*(field->member);
        if (flag.empty())
            flag.push_back('0');
    }
}

} // namespace vantrel
