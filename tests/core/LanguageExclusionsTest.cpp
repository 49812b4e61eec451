/*
 * Checks how LanguageExclusions matches a language key against entries of three forms: a bare
 * window name, a window and a component, or a window, a component and a property path. Each case
 * builds a fresh set that holds an unrelated entry plus the entry under test, so a match can only
 * come from that entry. ExcludesComponent and ExcludesWindow are then checked on their own.
 */
#include "core/localization/LanguageExclusions.h"

#include "core/localization/LanguageKey.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// One row of the table: the entry added, the parsed key asked about, and whether Excludes must
// report that key as excluded.
struct ExclusionCase {
    const char* entry;
    LanguageKey key;
    bool excluded;
};

TEST(LanguageExclusionsTest, AppliesTheThreeFormsWithTheirLetterCaseRules) {
    const ExclusionCase cases[] = {
        // The whole window; the window name compares without regard to letter case.
        {"main_form", {"MAIN_FORM", "lbl_title", "Caption"}, true},
        {"main_form", {"loading_form", "lbl_title", "Caption"}, false},
        // One component, every property of it.
        {"main_form.chk_c04", {"main_form", "CHK_C04", "Hint"}, true},
        {"main_form.chk_c04", {"main_form", "chk_c03", "Caption"}, false},
        {"main_form.chk", {"main_form", "chk_c04", "Caption"}, false},
        // The window name of the longer forms must match exactly.
        {"Main_Form.chk_c04", {"main_form", "chk_c04", "Caption"}, false},
        {"main_form.chk_c04", {"main", "form", "chk_c04"}, false},
        // One property.
        {"main_form.listview_allgames.HeaderSections.Item[8].Text",
         {"main_form", "listview_allgames", "headersections.item[8].text"},
         true},
        {"main_form.listview_allgames.HeaderSections.Item[8].Text",
         {"main_form", "listview_allgames", "HeaderSections.Item[7].Text"},
         false},
        {"main_form.lbl_title.Hint", {"main_form", "lbl_title", "Caption"}, false},
        // A property of the window itself.
        {"main_form.Caption", {"main_form", "", "Caption"}, true},
        {"main_form.Caption", {"main_form", "", "Hint"}, false},
    };
    for (const auto& [entry, key, excluded] : cases) {
        LanguageExclusions exclusions;
        // An entry from another window, so each case also runs against a set that holds more than
        // one entry.
        exclusions.Add("unrelated_form.lbl_x");
        exclusions.Add(entry);
        // Streaming the entry and the key's text names the failing row, since every row shares
        // this one assertion.
        EXPECT_EQ(exclusions.Excludes(key), excluded) << entry << " / " << key.Text();
    }
}

// A component entry excludes that component, comparing its name regardless of letter case, yet
// leaves ExcludesWindow false for its window.
TEST(LanguageExclusionsTest, AComponentEntryExcludesTheComponentButNotTheWindow) {
    LanguageExclusions exclusions;
    exclusions.Add("register_form.edit_password");
    EXPECT_TRUE(exclusions.ExcludesComponent("register_form", "Edit_Password"));
    EXPECT_FALSE(exclusions.ExcludesWindow("register_form"));
    EXPECT_FALSE(exclusions.ExcludesComponent("register_form", "edit_member"));
}

} // namespace
} // namespace vantrel
