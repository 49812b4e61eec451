/*
 * Collects one window's "Components" entries as key text and coded value, checking each against
 * the shared exclusions, which are held by reference and must outlive the export.
 */
#include "core/localization/WindowExport.h"

#include "core/localization/ComponentText.h"

namespace vantrel {

WindowExport::WindowExport(std::string window, const LanguageExclusions& exclusions)
    : window_(std::move(window))
    , exclusions_(exclusions) {}

bool WindowExport::ComponentExcluded(std::string_view component) const {
    return exclusions_.ExcludesComponent(window_, component);
}

void WindowExport::Add(LanguageKey key, std::string_view text) {
    if (IsBlankText(text) || exclusions_.Excludes(key))
        return;
    // The key is stored in its joined form, such as "Main.Ok.Caption".
    entries_.emplace_back(key.Text(), EncodeComponentText(text));
}

void WindowExport::AddText(std::string_view component, std::string_view property, std::string_view text) {
    // Only AddText drops "-"; item texts reach Add without this check.
    if (text == "-")
        return;
    Add(LanguageKey{window_, std::string(component), std::string(property)}, text);
}

void WindowExport::AddItemText(std::string_view component, std::string_view family, int index, std::string_view text) {
    Add(LanguageKey{window_, std::string(component), LanguageKey::ItemPath(family, index)}, text);
}

} // namespace vantrel
