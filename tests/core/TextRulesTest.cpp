/*
 * Checks TextRules: ParseInt, SafeFileName, ASCII-only case comparison and Trim.
 */
#include "core/support/TextRules.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct ParseCase {
    const char* text;
    std::int32_t defaultValue;
    std::int32_t expected;
};

TEST(ParseIntTest, ReadsNumbersAndFallsBackToTheDefault) {
    // ParseInt skips leading blanks only, takes an optional sign, and reads hex after a bare $ or
    // an x in either case. $FFFFFFFF fills 32 bits and comes back as -1, while $100000000,
    // 2147483648, trailing text and "0x10" all give the default.
    const ParseCase cases[] = {
        {" 12", 0, 12},       {"12a", 0, 0},
        {"", -1, -1},         {"-3", 0, -3},
        {"+7", 0, 7},         {"12 ", 99, 99},
        {"\t5", 0, 5},        {"$1F", 0, 31},
        {"x10", 0, 16},       {"X10", 0, 16},
        {"$FFFFFFFF", 0, -1}, {"$", 4, 4},
        {"-", 4, 4},          {"--1", 4, 4},
        {"1.5", 4, 4},        {"2147483647", 0, 2147483647},
        {"2147483648", 7, 7}, {"-2147483648", 0, INT32_MIN},
        {"$100000000", 7, 7}, {"abc", 65535, 65535},
        {"70000", 0, 70000},  {"0x10", 5, 5},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(ParseInt(c.text, c.defaultValue), c.expected) << '"' << c.text << '"';
}

TEST(SafeFileNameTest, RemovesBlanksAndReservedCharacters) {
    EXPECT_EQ(SafeFileName("Halo: Combat Evolved"), "HaloCombatEvolved");
    EXPECT_EQ(SafeFileName(" \\/:*?\"<>|"), "");
    // UTF-8 bytes pass through unchanged; only the blank is removed.
    EXPECT_EQ(SafeFileName("Caf\xC3\xA9 Nocturne"), "Caf\xC3\xA9Nocturne");
    EXPECT_EQ(SafeFileName("a.b-c_d"), "a.b-c_d");
}

TEST(CaseRulesTest, IgnoreAsciiLetterCaseOnly) {
    EXPECT_TRUE(EqualsIgnoreCase("STR_Titles", "str_TITLES"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
    EXPECT_TRUE(LessIgnoreCase("apple", "Banana"));
    EXPECT_FALSE(LessIgnoreCase("Banana", "apple"));
    // Bytes from 0x80 up sort after every ASCII letter, so "zebra" comes before é.
    EXPECT_TRUE(LessIgnoreCase("zebra", "\xC3\xA9"));
    EXPECT_EQ(Trim("  a b \r\n"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
}

} // namespace
} // namespace vantrel
