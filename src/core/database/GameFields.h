#pragma once

#include "core/database/TGame.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// The catalogue of a game's fields: codes, captions and flag groups, in the record's declaration
// order. Readers, writers, list rows, the details panel and the editors all work from this table.
enum class FieldKind { Text, Flag };

enum class FlagGroup { None, Online, Accessories, Picture, Sound, Other };

struct GameField {
    std::string_view code;
    FieldKind kind;
    FlagGroup group;
    // The list column caption for a text field shown in the lists, the check box caption for a
    // flag; empty otherwise.
    std::string_view caption;
    // The label of the field in the entry editor.
    std::string_view editorCaption;
    std::string TGame::*member;
};

inline constexpr std::size_t kGameFieldCount = 36;
inline constexpr std::size_t kTextFieldCount = 14;
inline constexpr std::size_t kFlagFieldCount = 22;

// All 36 fields in declaration order.
std::span<const GameField, kGameFieldCount> GameFields();

// The order in which the writers emit attributes: a to n, then a01 to e02.
std::span<const GameField* const, kGameFieldCount> WritingOrder();

// The 14 text fields in writing order, then the 22 flags in writing order.
std::span<const GameField* const, kTextFieldCount> TextFieldsInWritingOrder();
std::span<const GameField* const, kFlagFieldCount> FlagFieldsInWritingOrder();

const GameField* FindGameField(std::string_view code);

// A flag field holds "1" when set; any other text reads as not set.
inline bool IsFlagSet(const std::string& value) {
    return value == "1";
}

} // namespace vantrel
