/*
 * Answers whether translation and export skip a window, a component or a property by scanning
 * every entry on each call; a component or property also counts as skipped when an entry for its
 * window or component matches.
 */
#include "core/localization/LanguageExclusions.h"

#include "core/support/TextRules.h"

#include <algorithm>

namespace vantrel {

bool LanguageExclusions::ExcludesWindow(std::string_view window) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [window](const std::string& entry) { return EqualsIgnoreCase(entry, window); });
}

bool LanguageExclusions::HoldsForWindow(std::string_view window, std::string_view rest) const {
    return std::any_of(entries_.begin(), entries_.end(), [window, rest](std::string_view entry) {
        // The window part is compared with letter case and the rest without: entry "Main.okButton"
        // holds window "Main" with rest "OKBUTTON", but not window "main".
        return entry.size() > window.size() && entry.starts_with(window) && entry[window.size()] == '.' &&
               EqualsIgnoreCase(entry.substr(window.size() + 1), rest);
    });
}

bool LanguageExclusions::ExcludesComponent(std::string_view window, std::string_view component) const {
    return ExcludesWindow(window) || HoldsForWindow(window, component);
}

bool LanguageExclusions::ExcludesProperty(std::string_view window, std::string_view component,
                                          std::string_view propertyPath) const {
    if (component.empty())
        return ExcludesWindow(window) || HoldsForWindow(window, propertyPath);
    return ExcludesComponent(window, component) ||
           HoldsForWindow(window, std::string(component) + "." + std::string(propertyPath));
}

} // namespace vantrel
