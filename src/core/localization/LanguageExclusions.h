#pragma once

#include "core/localization/LanguageKey.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// What translation and export leave alone. An entry is a window name (the whole window), a
// window name "." component name (that component), or window name "." component name "." property
// path (that one property). The window name of the last two forms must match exactly, letter case
// included; everything else compares without regard to letter case. Windows add their entries
// when they are created; nothing removes one.
class LanguageExclusions {
public:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries_; }

    bool ExcludesWindow(std::string_view window) const;
    bool ExcludesComponent(std::string_view window, std::string_view component) const;
    // Also true when the property's component or window is excluded. A property of the window
    // itself (empty component) is excluded by window "." property path.
    bool ExcludesProperty(std::string_view window, std::string_view component, std::string_view propertyPath) const;
    bool Excludes(const LanguageKey& key) const {
        return ExcludesProperty(key.window, key.component, key.propertyPath);
    }

private:
    // Whether an entry of the form window "." rest holds the rest, letter case ignored.
    bool HoldsForWindow(std::string_view window, std::string_view rest) const;

    std::vector<std::string> entries_;
};

} // namespace vantrel
