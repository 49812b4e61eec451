/*
 * Checks TextLines: SplitLines treats \r\n, \n and \r each as one line end and drops a single
 * trailing end, while TextWithCrLf ends every line, the last included, with \r\n, so that
 * splitting a written file and joining its lines with \n gives the text back.
 */
#include "core/support/TextLines.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

TEST(TextLinesTest, SplitsOnEveryKindOfLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    // A \n followed by \r is two line ends, not one pair, so it gives two empty lines.
    EXPECT_EQ(SplitLines("\n\r"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(TextLinesTest, WritesCrLfAfterEveryLineAndReadsTheSameTextBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\n", "a\r\n\r\n"},
        {"\n", "\r\n\r\n"},
        {"a\n\nb", "a\r\n\r\nb\r\n"},
    };
    for (const auto& [text, file] : cases) {
        EXPECT_EQ(TextWithCrLf(text), file) << '"' << text << '"';
        EXPECT_EQ(JoinLines(SplitLines(file), "\n"), text) << '"' << text << '"';
    }
    EXPECT_EQ(TextWithCrLf("a\r\nb\rc"), "a\r\nb\r\nc\r\n");
}

} // namespace
} // namespace vantrel
