/*
 * Holds the fixed catalogue of the 36 game fields and derives from it the writing order, an array
 * of pointers into that catalogue built once from a table of codes. The text-field and flag views
 * are slices of that one order, so they rely on its 14 text codes coming before its 22 flag codes.
 * Look-ups by code search the catalogue itself.
 */
#include "core/database/GameFields.h"

#include <algorithm>

namespace vantrel {
namespace {

using enum FieldKind;
using enum FlagGroup;

// Each entry gives its code, kind, flag group, two captions and the record member it reads and
// writes. GameFields returns the entries in this table's order; l, n and m have empty list
// captions.
constexpr std::array<GameField, kGameFieldCount> kFields = {{
    {"c", Text, None, "Origins", "Country:", &TGame::c},
    {"f", Text, None, "Developer", "Developer:", &TGame::f},
    {"i", Text, None, "ESRB", "ESRB:", &TGame::i},
    {"d", Text, None, "Genre", "Genre:", &TGame::d},
    {"h", Text, None, "Players", "Players:", &TGame::h},
    {"e", Text, None, "Publisher", "Publisher:", &TGame::e},
    {"g", Text, None, "Rating", "Rating:", &TGame::g},
    {"b", Text, None, "Release", "Release:", &TGame::b},
    {"a", Text, None, "Titles", "Title:", &TGame::a},
    {"j", Text, None, "Description", "Description:", &TGame::j},
    {"k", Text, None, "Instructions", "Instructions:", &TGame::k},
    {"l", Text, None, "", "Unique Game Number (UGN)", &TGame::l},
    {"n", Text, None, "", "Revision:", &TGame::n},
    {"m", Text, None, "", "Update Number (UPD)", &TGame::m},
    {"a01", Flag, Online, "Online Multiplayer", "Online Multiplayer", &TGame::a01},
    {"a02", Flag, Online, "Scoreboard", "Scoreboard", &TGame::a02},
    {"a03", Flag, Online, "Content Download", "Content Download", &TGame::a03},
    {"a04", Flag, Online, "Live Aware", "Live Aware", &TGame::a04},
    {"a05", Flag, Online, "Clans", "Clans", &TGame::a05},
    {"a06", Flag, Online, "Friend", "Friend", &TGame::a06},
    {"a07", Flag, Online, "Voice", "Voice", &TGame::a07},
    {"b01", Flag, Accessories, "Arcade Stick", "Arcade Stick", &TGame::b01},
    {"b02", Flag, Accessories, "Communicator Headset", "Communicator Headset", &TGame::b02},
    {"b03", Flag, Accessories, "Flight Stick", "Flight Stick", &TGame::b03},
    {"b04", Flag, Accessories, "Light Gun", "Light Gun", &TGame::b04},
    {"b05", Flag, Accessories, "Memory Card", "Memory Card", &TGame::b05},
    {"b06", Flag, Accessories, "Steering Wheel", "Steering Wheel", &TGame::b06},
    {"c01", Flag, Picture, "16:9 Widescreen", "16:9 Widescreen", &TGame::c01},
    {"c02", Flag, Picture, "HDTV: 480p", "HDTV: 480p", &TGame::c02},
    {"c03", Flag, Picture, "HDTV: 720p", "HDTV: 720p", &TGame::c03},
    {"c04", Flag, Picture, "HDTV: 1080i", "HDTV: 1080i", &TGame::c04},
    {"d01", Flag, Sound, "Custom Soundtracks", "Custom Soundtracks", &TGame::d01},
    {"d02", Flag, Sound, "In-game Dolby Digital", "In-game Dolby Digital", &TGame::d02},
    {"d03", Flag, Sound, "THX Certified", "THX Certified", &TGame::d03},
    {"e01", Flag, Other, "System Link", "System Link", &TGame::e01},
    {"e02", Flag, Other, "Xbox Exclusive", "Xbox Exclusive", &TGame::e02},
}};

// Codes only: a to n are the text fields and a01 to e02 the flags, grouped by letter. The first 14
// and the last 22 here are what TextFieldsInWritingOrder and FlagFieldsInWritingOrder cut off.
constexpr std::array<std::string_view, kGameFieldCount> kWritingOrderCodes = {
    "a",   "b",   "c",   "d",   "e",   "f",   "g",   "h",   "i",   "j",   "k",   "l",
    "m",   "n",   "a01", "a02", "a03", "a04", "a05", "a06", "a07", "b01", "b02", "b03",
    "b04", "b05", "b06", "c01", "c02", "c03", "c04", "d01", "d02", "d03", "e01", "e02"};

// Resolves each code by a linear search of the catalogue, done once. Every pointer points into
// kFields, which lives for the whole program.
std::array<const GameField*, kGameFieldCount> BuildWritingOrder() {
    std::array<const GameField*, kGameFieldCount> order{};
    std::transform(kWritingOrderCodes.begin(), kWritingOrderCodes.end(), order.begin(),
                   [](std::string_view code) { return FindGameField(code); });
    return order;
}

// The function-local static is built on the first call, with initialisation the language makes
// safe across threads, and every later call returns the same array.
const std::array<const GameField*, kGameFieldCount>& WritingOrderArray() {
    static const auto order = BuildWritingOrder();
    return order;
}

} // namespace

std::span<const GameField, kGameFieldCount> GameFields() {
    return kFields;
}

std::span<const GameField* const, kGameFieldCount> WritingOrder() {
    return WritingOrderArray();
}

std::span<const GameField* const, kTextFieldCount> TextFieldsInWritingOrder() {
    return WritingOrder().first<kTextFieldCount>();
}

std::span<const GameField* const, kFlagFieldCount> FlagFieldsInWritingOrder() {
    return WritingOrder().last<kFlagFieldCount>();
}

// Exact, case-sensitive match on the code: "a01" finds the fifteenth entry, while "A01" or "a1"
// find nothing and give null.
const GameField* FindGameField(std::string_view code) {
    const auto found =
        std::find_if(kFields.begin(), kFields.end(), [code](const GameField& field) { return field.code == code; });
    return found == kFields.end() ? nullptr : &*found;
}

} // namespace vantrel
