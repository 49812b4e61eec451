/*
 * Checks how LanguageKey splits dotted keys into window, component and property path, and how it
 * reads and builds item paths.
 */
#include "core/localization/LanguageKey.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(LanguageKeyTest, SplitsKeysIntoWindowComponentAndPropertyPath) {
    // With two parts the second is the property and the component stays empty; with three or more,
    // the second is the component and everything after it stays one property path, dots included.
    const std::pair<const char*, LanguageKey> cases[] = {
        {"main_form.tab_mygames.Caption", {"main_form", "tab_mygames", "Caption"}},
        {"main_form.Caption", {"main_form", "", "Caption"}},
        {"main_form.listview_allgames.HeaderSections.Item[8].Text",
         {"main_form", "listview_allgames", "HeaderSections.Item[8].Text"}},
        {"main_form", {"main_form", "", ""}},
        {"main_form.", {"main_form", "", ""}},
    };
    for (const auto& [key, parsed] : cases) {
        EXPECT_EQ(LanguageKey::Parse(key), parsed) << key;
        // A round trip is required only when a property path exists, since the bare window key and
        // the key with a trailing dot parse alike.
        if (!parsed.propertyPath.empty()) {
            EXPECT_EQ(parsed.Text(), key);
        }
    }
}

TEST(LanguageKeyTest, ReadsItemIndexesAndRejectsWhatIsNoNumber) {
    // ItemIndex reads the number between Item[ and ]. Anything that is not a whole number, a
    // missing bracket, or a value too large for int gives -1, while a leading minus sign is
    // accepted.
    const std::pair<const char*, int> cases[] = {
        {"HeaderSections.Item[8].Text", 8},
        {"Sections.Item[0].Text", 0},
        {"HeaderSections.Item[x].Text", -1},
        {"HeaderSections.Item[].Text", -1},
        {"HeaderSections.Item[3x].Text", -1},
        {"HeaderSections.Item[-2].Text", -2},
        {"HeaderSections.Item[4.Text", -1},
        {"HeaderSections.Text", -1},
        {"HeaderSections.Item[99999999999].Text", -1},
    };
    for (const auto& [path, index] : cases)
        EXPECT_EQ(LanguageKey::ItemIndex(path), index) << path;
    // ItemPath builds the same shape that ItemIndex reads.
    EXPECT_EQ(LanguageKey::ItemPath("Sections", 12), "Sections.Item[12].Text");
}

} // namespace
} // namespace vantrel
