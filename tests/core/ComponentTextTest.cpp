/*
 * Checks how component text is stored: encoding turns each line break (CRLF, LF or CR) into a
 * pilcrow and each leading space into a broken bar, decoding turns every broken bar back into a
 * space, leading or not, and blank means empty or spaces only.
 */
#include "core/localization/ComponentText.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct CodingCase {
    const char* text;
    const char* stored;
};

TEST(ComponentTextTest, CodesLineBreaksAndLeadingSpaces) {
    const CodingCase cases[] = {
        {"  two spaces", "¦¦two spaces"},
        {"Two\r\nlines", "Two¶lines"},
        {"Two\nlines", "Two¶lines"},
        {"Two\rlines", "Two¶lines"},
        {"a b  c ", "a b  c "},
        {" \r\n x", "¦¶ x"},
        {"", ""},
    };
    // In " \r\n x" only the first space leads, so the space after the line break stays a plain
    // space.
    for (const auto& [text, stored] : cases)
        EXPECT_EQ(EncodeComponentText(text), stored) << text;
}

TEST(ComponentTextTest, DecodesPilcrowsAndEveryBrokenBar) {
    const CodingCase cases[] = {
        {"Zwei\nZeilen", "Zwei¶Zeilen"},
        {"  zwei", "¦¦zwei"},
        {"Mein Spiel", "Mein¦Spiel"},
        {"\n\n", "¶¶"},
        {"Grüße", "Grüße"},
    };
    for (const auto& [text, stored] : cases)
        EXPECT_EQ(DecodeComponentText(stored), text) << stored;
}

TEST(ComponentTextTest, BlankMeansEmptyOrSpacesOnly) {
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("   "));
    EXPECT_FALSE(IsBlankText(" - "));
    EXPECT_FALSE(IsBlankText("\n"));
}

} // namespace
} // namespace vantrel
