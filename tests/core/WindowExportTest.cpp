/*
 * Checks WindowExport, which turns a window's component texts into language-file entries. Keys
 * take the form window.component.property, or window.component.property.Item[n].Text for item
 * lists. A LanguageExclusions list given at construction drops whole windows, components or single
 * keys. Entries() returns the kept entries in the order they were added.
 */
#include "core/localization/WindowExport.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Entries = LanguageFile::Entries;

TEST(WindowExportTest, CodesTextsAndLeavesOutBlankTextsAndSeparators) {
    LanguageExclusions exclusions;
    WindowExport window("main_form", exclusions);
    // An empty component name gives a key of the window and property alone.
    window.AddText("", "Caption", "Vantrel");
    // Each of the two leading spaces is written as ¦, so leading blanks survive in the file.
    window.AddText("lbl_intro", "Caption", "  Indented");
    // An empty text gives no entry.
    window.AddText("lbl_intro", "Hint", "");
    // A CR LF inside the text becomes ¶, keeping each entry on one line.
    window.AddText("lbl_notes", "Caption", "First line\r\nsecond line");
    // A Caption of just "-" is a separator and is left out, while the hint "-x" below is kept.
    window.AddText("menu_separator", "Caption", "-");
    // Text made only of blanks is left out.
    window.AddText("edit_search", "Text", "   ");
    window.AddText("edit_search", "Hint", "-x");
    EXPECT_EQ(window.Entries(), (Entries{
                                    {"main_form.Caption", "Vantrel"},
                                    {"main_form.lbl_intro.Caption", "¦¦Indented"},
                                    {"main_form.lbl_notes.Caption", "First line¶second line"},
                                    {"main_form.edit_search.Hint", "-x"},
                                }));
}

TEST(WindowExportTest, ItemTextsHaveNoSeparatorRuleButSkipBlanks) {
    LanguageExclusions exclusions;
    WindowExport window("main_form", exclusions);
    window.AddItemText("listview_allgames", "HeaderSections", 0, " Titles");
    // An empty item text is skipped.
    window.AddItemText("listview_allgames", "HeaderSections", 1, "");
    // Unlike AddText, a lone "-" item text is kept.
    window.AddItemText("listview_allgames", "HeaderSections", 2, "-");
    window.AddItemText("header_details", "Sections", 0, "Details");
    EXPECT_EQ(window.Entries(), (Entries{
                                    {"main_form.listview_allgames.HeaderSections.Item[0].Text", "¦Titles"},
                                    {"main_form.listview_allgames.HeaderSections.Item[2].Text", "-"},
                                    {"main_form.header_details.Sections.Item[0].Text", "Details"},
                                }));
}

TEST(WindowExportTest, LeavesOutExcludedWindowsComponentsAndProperties) {
    LanguageExclusions exclusions;
    // Exclusions can name a component, a single item key, a single property key or a whole window.
    exclusions.Add("main_form.chk_c04");
    exclusions.Add("main_form.listview_allgames.HeaderSections.Item[8].Text");
    exclusions.Add("main_form.lbl_title.Hint");
    exclusions.Add("loading_form");
    WindowExport window("main_form", exclusions);
    EXPECT_FALSE(window.WindowExcluded());
    EXPECT_TRUE(window.ComponentExcluded("chk_c04"));
    // Every property of the excluded component is dropped.
    window.AddText("chk_c04", "Caption", "HDTV 1080i");
    // Only the Hint of lbl_title is excluded; its Caption is kept.
    window.AddText("lbl_title", "Hint", "The title");
    window.AddText("lbl_title", "Caption", "Title");
    // Item[8] is excluded, while Item[7] of the same list is kept.
    window.AddItemText("listview_allgames", "HeaderSections", 8, "Region");
    window.AddItemText("listview_allgames", "HeaderSections", 7, "ESRB");
    EXPECT_EQ(window.Entries(), (Entries{
                                    {"main_form.lbl_title.Caption", "Title"},
                                    {"main_form.listview_allgames.HeaderSections.Item[7].Text", "ESRB"},
                                }));

    // A window on the list exports nothing, not even its own caption.
    WindowExport loading("loading_form", exclusions);
    EXPECT_TRUE(loading.WindowExcluded());
    loading.AddText("", "Caption", "Loading");
    EXPECT_TRUE(loading.Entries().empty());
}

} // namespace
} // namespace vantrel
