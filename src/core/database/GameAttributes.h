#pragma once

#include "core/database/GameFields.h"
#include "core/database/TGame.h"

#include <cstddef>
#include <pugixml.hpp>
#include <span>
#include <string>

namespace vantrel {

// Fills an empty record from the attributes of a game's element, taken one at a time: an
// attribute named by a field's code sets that field, any other name is passed over. A text field
// takes the last value given for it; a flag is set, "1", when any value given for it is exactly
// "1", and "0" otherwise, also when none is given.
//
// Attributes that come in the writing order, as in every file written here, are matched by their
// position; others are looked up by name.
class GameAttributes {
public:
    explicit GameAttributes(TGame& game)
        : game_(game)
        , order_(WritingOrder()) {}

    void Take(const char* name, const char* value) {
        const GameField* field = AtNextPosition(name);
        if (field == nullptr)
            field = FieldForAttribute(name);
        if (field == nullptr)
            return;
        std::string& target = game_.*(field->member);
        if (field->kind == FieldKind::Text)
            // Built at its exact length rather than assigned, so that short texts get no spare capacity.
            target = std::string(value);
        else
            TakeFlag(target, value[0] == '1' && value[1] == '\0');
    }

    // Writes "0" into every flag no attribute gave; called once, after the last attribute.
    void Finish();

    // Fills an empty record from all the attributes of a game's element.
    static void ReadElement(const pugi::xml_node& element, TGame& game) {
        GameAttributes attributes(game);
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            attributes.Take(attribute.name(), attribute.value());
        attributes.Finish();
    }

private:
    // The field whose code is the name; nothing for any other name.
    static const GameField* FieldForAttribute(std::string_view name);

    // The field at the next attribute's position in the writing order, when the name is its code.
    const GameField* AtNextPosition(const char* name) {
        if (position_ >= kGameFieldCount)
            return nullptr;
        const GameField* field = order_[position_++];
        const std::string_view code = field->code;
        if (name[0] != code[0])
            return nullptr;
        if (code.size() == 1)
            return name[1] == '\0' ? field : nullptr;
        return name[1] == code[1] && name[2] == code[2] && name[3] == '\0' ? field : nullptr;
    }

    static void TakeFlag(std::string& flag, bool set) {
        if (flag.empty())
            flag.push_back(set ? '1' : '0');
        else if (set)
            flag = "1";
    }

    TGame& game_;
    const std::span<const GameField* const, kGameFieldCount> order_;
    std::size_t position_ = 0;
};

} // namespace vantrel
