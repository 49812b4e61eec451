/*
 * Splits "Components" keys into window, component and property path, joins them back, and builds
 * and reads the item paths of list items.
 */
#include "core/localization/LanguageKey.h"

#include "core/support/TextRules.h"

namespace vantrel {

LanguageKey LanguageKey::Parse(std::string_view key) {
    LanguageKey parsed;
    const size_t firstDot = key.find('.');
    parsed.window = key.substr(0, firstDot);
    if (firstDot == std::string_view::npos)
        return parsed;
    const std::string_view rest = key.substr(firstDot + 1);
    const size_t secondDot = rest.find('.');
    // Past the second dot everything is property path: "Main.Grid.HeaderSections.Item[3].Text"
    // gives component "Grid" and path "HeaderSections.Item[3].Text".
    if (secondDot == std::string_view::npos) {
        parsed.propertyPath = rest;
    } else {
        parsed.component = rest.substr(0, secondDot);
        parsed.propertyPath = rest.substr(secondDot + 1);
    }
    return parsed;
}

std::string LanguageKey::Text() const {
    std::string text = window;
    // An empty component is left out together with its dot, so a window property comes back as
    // "Main.Caption".
    if (!component.empty())
        text += "." + component;
    return text + "." + propertyPath;
}

std::string LanguageKey::ItemPath(std::string_view family, int index) {
    return std::string(family) + ".Item[" + std::to_string(index) + "].Text";
}

int LanguageKey::ItemIndex(std::string_view propertyPath) {
    const size_t open = propertyPath.find('[');
    if (open == std::string_view::npos)
        return -1;
    const size_t close = propertyPath.find(']', open + 1);
    if (close == std::string_view::npos)
        return -1;
    // For "HeaderSections.Item[3].Text" this parses "3"; "Item[]" or "Item[x]" falls back to
    // ParseInt's default of -1.
    return ParseInt(propertyPath.substr(open + 1, close - open - 1), -1);
}

} // namespace vantrel
