#include "core/localization/TextEncoding.h"

#include <gtest/gtest.h>
#include <utility>

namespace vantrel {
namespace {

// Bytes that are not UTF-8 (Windows-1252 texts) are written as octal escapes, which, unlike hex
// escapes, cannot run on into the letters after them.

TEST(TextEncodingTest, TellsWellFormedUtf8) {
    const std::pair<const char*, bool> cases[] = {
        {"plain ASCII", true},
        {"Grüße € 🎮", true},
        {"Fran\347ais", false},      // Windows-1252
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong in three bytes
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"é\x80", false},            // stray continuation byte
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

TEST(TextEncodingTest, DecodesWindows1252) {
    EXPECT_EQ(Windows1252ToUtf8("Fran\347ais \200 \266\246 \223x\224 \201"), "Français € ¶¦ “x” \xC2\x81");
}

} // namespace
} // namespace vantrel
