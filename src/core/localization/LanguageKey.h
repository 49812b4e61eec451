#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// A key of section "Components": window name, ".", component name, ".", property path; for a
// property of the window itself, window name, ".", property path. A property path is a property's
// name ("Caption", "Hint", "Text") or an item of a list such as "HeaderSections.Item[3].Text".
struct LanguageKey {
    std::string window;
    // Empty for a property of the window itself.
    std::string component;
    std::string propertyPath;

    // Splits at the first "." and then at the next one; a key with a single "." names a property of
    // the window, one without any names nothing but a window.
    static LanguageKey Parse(std::string_view key);
    std::string Text() const;

    // The path of item n of an item list: family + ".Item[" + n + "].Text".
    static std::string ItemPath(std::string_view family, int index);
    // The n of such a path: the text between its first "[" and the next "]" as a number; -1 when
    // there is no such text or it is not a number.
    static int ItemIndex(std::string_view propertyPath);

    bool operator==(const LanguageKey&) const = default;
};

// One entry of section "Components" with its value decoded.
struct ComponentEntry {
    LanguageKey key;
    std::string text;
};

} // namespace vantrel
