#pragma once

#include "core/localization/LanguageExclusions.h"
#include "core/localization/LanguageFile.h"

#include <string>
#include <string_view>

namespace vantrel {

// The "Components" entries of one window as the English template holds them, gathered in the
// window's component order: design-time texts, coded, with blank texts, "-" captions (menu
// separators) and excluded properties left out.
class WindowExport {
public:
    WindowExport(std::string window, const LanguageExclusions& exclusions);

    const std::string& Window() const { return window_; }
    bool WindowExcluded() const { return exclusions_.ExcludesWindow(window_); }
    bool ComponentExcluded(std::string_view component) const;

    // A property ("Caption", "Hint", "Text") of the window itself (empty component) or of one of
    // its components.
    void AddText(std::string_view component, std::string_view property, std::string_view text);
    // Item n of an item list ("HeaderSections", "Sections") of a component. Items are never "-".
    void AddItemText(std::string_view component, std::string_view family, int index, std::string_view text);

    const LanguageFile::Entries& Entries() const { return entries_; }

private:
    void Add(LanguageKey key, std::string_view text);

    std::string window_;
    const LanguageExclusions& exclusions_;
    LanguageFile::Entries entries_;
};

} // namespace vantrel
