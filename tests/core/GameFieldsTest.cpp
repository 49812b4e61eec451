/*
 * Checks the catalogue of TGame fields from GameFields. It has 36 entries with distinct codes and
 * distinct members, and FindGameField finds each entry again. The flags fall into five groups of
 * 7, 6, 4, 3 and 2, and text fields belong to no group. The writing order lists the 14 text
 * fields, a to n, before the 22 flags.
 */
#include "core/database/GameFields.h"

#include "core/database/TGame.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vantrel {
namespace {

TEST(GameFieldsTest, TheCatalogueCoversEveryFieldOnce) {
    std::set<std::string_view> codes;
    const TGame game;
    std::set<const std::string*> members;
    std::map<FlagGroup, int> groupSizes;
    for (const GameField& field : GameFields()) {
        codes.insert(field.code);
        // Taking each member's address on one object proves that no two entries point at the same
        // member.
        members.insert(&(game.*(field.member)));
        EXPECT_EQ(FindGameField(field.code), &field);
        if (field.kind == FieldKind::Flag)
            ++groupSizes[field.group];
        else
            EXPECT_EQ(field.group, FlagGroup::None) << field.code;
    }
    EXPECT_EQ(codes.size(), 36u);
    EXPECT_EQ(members.size(), 36u);
    EXPECT_EQ(groupSizes, (std::map<FlagGroup, int>{{FlagGroup::Online, 7},
                                                    {FlagGroup::Accessories, 6},
                                                    {FlagGroup::Picture, 4},
                                                    {FlagGroup::Sound, 3},
                                                    {FlagGroup::Other, 2}}));
    EXPECT_EQ(FindGameField("a08"), nullptr);
    // The catalogue's own order starts with c, so it differs from the writing order checked below.
    EXPECT_EQ(GameFields().front().code, "c");
    EXPECT_EQ(FindGameField("c01")->caption, "16:9 Widescreen");
    EXPECT_EQ(FindGameField("g")->caption, "Rating");
}

TEST(GameFieldsTest, TheWritingOrderPutsTextsBeforeFlags) {
    std::string order;
    for (const GameField* field : WritingOrder())
        order += std::string(field->code) + " ";
    EXPECT_EQ(order, "a b c d e f g h i j k l m n a01 a02 a03 a04 a05 a06 a07 b01 b02 b03 b04 b05 b06 "
                     "c01 c02 c03 c04 d01 d02 d03 e01 e02 ");
    for (const GameField* field : TextFieldsInWritingOrder())
        EXPECT_EQ(field->kind, FieldKind::Text);
    for (const GameField* field : FlagFieldsInWritingOrder())
        EXPECT_EQ(field->kind, FieldKind::Flag);
}

} // namespace
} // namespace vantrel
